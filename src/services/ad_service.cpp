#include "services/ad_service.h"

namespace services {

namespace {
class NoAds final : public AdService {
 public:
  void ShowInterstitialAd() override {}
  void ShowRewardedAd(std::function<void()> onRewarded) override { kept_ = std::move(onRewarded); }

 private:
  std::function<void()> kept_;
};

std::unique_ptr<AdService>& Shared() {
  static std::unique_ptr<AdService> service = MakeNoAdService();
  return service;
}
}  // namespace

std::unique_ptr<AdService> MakeNoAdService() {
  return std::make_unique<NoAds>();
}

AdService& AdService::Instance() {
  return *Shared();
}

void AdService::Install(std::unique_ptr<AdService> service) {
  Shared() = service ? std::move(service) : MakeNoAdService();
}

}  // namespace services
