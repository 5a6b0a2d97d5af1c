#include "scene/service_ads.h"

#include "services/ad_service.h"

namespace scene {

namespace {
class ServiceAdRequests final : public core::AdRequests {
 public:
  void ShowInterstitialAd() override { services::AdService::Instance().ShowInterstitialAd(); }
};
}  // namespace

core::AdRequests& ServiceAds() {
  static ServiceAdRequests ads;
  return ads;
}

}  // namespace scene
