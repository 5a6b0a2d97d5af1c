#include "services/house_ad_player.h"

#include <cmath>

#include "engine/instance.h"
#include "engine/scene.h"

namespace services {

namespace {
engine::Handle<HouseAdPlayer> gInstance;

void SetShown(const engine::ObjectRef& o, bool shown) {
  if (o) o->SetActive(shown);
}
bool IsShown(const engine::ObjectRef& o) { return o && o->activeSelf(); }

class HouseAds final : public AdService {
 public:
  void ShowInterstitialAd() override {
    if (HouseAdPlayer* p = HouseAdPlayer::Instance()) p->ShowInterstitial();
  }
  void ShowRewardedAd(std::function<void()> onRewarded) override {
    if (HouseAdPlayer* p = HouseAdPlayer::Instance()) p->ShowRewarded(std::move(onRewarded));
  }
};
}  // namespace

std::unique_ptr<AdService> MakeHouseAdService() { return std::make_unique<HouseAds>(); }

HouseAdPlayer* HouseAdPlayer::Instance() { return engine::FindInstance(gInstance); }

void HouseAdPlayer::Start() {
  gInstance = this;
  SetShown(interstitial, false);
  SetShown(rewarded, false);
}

bool HouseAdPlayer::Showing() const { return IsShown(interstitial) || IsShown(rewarded); }

bool HouseAdPlayer::ShowInterstitial() {
  if (Showing()) return false;
  if (sinceStart_ < quietAfterLaunch) return false;
  if (sinceStart_ - lastInterstitial_ < interstitialGap) return false;
  lastInterstitial_ = sinceStart_;
  interstitialShownFor_ = 0;
  SetShown(interstitial, true);
  Refresh();
  return true;
}

void HouseAdPlayer::ShowRewarded(std::function<void()> onRewarded) {
  onRewarded_ = std::move(onRewarded);
  if (Showing()) return;
  rewardedShownFor_ = 0;
  rewardPaid_ = false;
  SetShown(rewarded, true);
  Refresh();
}

void HouseAdPlayer::CloseInterstitial() {
  if (interstitialShownFor_ < closableAfter) return;
  SetShown(interstitial, false);
}

void HouseAdPlayer::CloseRewarded() {
  // Closing before the end pays nothing; the kept callback waits for the next watched ad.
  SetShown(rewarded, false);
}

void HouseAdPlayer::CollectReward() { SetShown(rewarded, false); }

void HouseAdPlayer::Update() {
  float dt = scene().time().unscaledDeltaTime;
  sinceStart_ += dt;
  if (IsShown(interstitial)) interstitialShownFor_ += dt;
  if (IsShown(rewarded)) {
    rewardedShownFor_ += dt;
    if (!rewardPaid_ && rewardedShownFor_ >= rewardedLength) {
      rewardPaid_ = true;
      auto pay = std::move(onRewarded_);
      onRewarded_ = nullptr;
      if (pay) pay();
    }
  }
  if (Showing()) {
    scene().RegisterBusy();
    Refresh();
  }
}

void HouseAdPlayer::Refresh() {
  bool closable = interstitialShownFor_ >= closableAfter;
  SetShown(interstitialClose, closable);
  if (interstitialCountdown)
    interstitialCountdown->text =
        closable ? "" : std::to_string(static_cast<int>(std::ceil(closableAfter - interstitialShownFor_)));
  SetShown(rewardedCollect, rewardPaid_);
  if (rewardedCountdown)
    rewardedCountdown->text =
        rewardPaid_ ? "You got 15 coins! 🪙"
                    : std::to_string(static_cast<int>(std::ceil(rewardedLength - rewardedShownFor_)));
}

}  // namespace services
