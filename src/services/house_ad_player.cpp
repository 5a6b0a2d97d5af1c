#include "services/house_ad_player.h"

#include <cmath>

#include "engine/instance.h"
#include "engine/object_switch.h"
#include "engine/scene.h"
#include "services/language_manager.h"

namespace services {

namespace {
engine::Handle<HouseAdPlayer> gInstance;

bool IsShown(const engine::ObjectRef& o) {
  return o && o->activeSelf();
}

class HouseAds final : public AdService {
 public:
  explicit HouseAds(HouseAdPlayer& player) : player_(&player) {}
  void ShowInterstitialAd() override {
    if (HouseAdPlayer* p = player_.get()) p->ShowInterstitial();
  }
  void ShowRewardedAd(std::function<void()> onRewarded) override {
    if (HouseAdPlayer* p = player_.get()) p->ShowRewarded(std::move(onRewarded));
  }

 private:
  // Gone with its game's scene: the ads then show nothing rather than another game's.
  engine::Handle<HouseAdPlayer> player_;
};
}  // namespace

std::unique_ptr<AdService> MakeHouseAdService(HouseAdPlayer& player) {
  return std::make_unique<HouseAds>(player);
}

HouseAdPlayer* HouseAdPlayer::Instance() {
  return engine::FindInstance(gInstance);
}

void HouseAdPlayer::Start() {
  gInstance = this;
  engine::SetActive(interstitial, false);
  engine::SetActive(rewarded, false);
}

bool HouseAdPlayer::Showing() const {
  return IsShown(interstitial) || IsShown(rewarded);
}

bool HouseAdPlayer::ShowInterstitial() {
  if (Showing()) return false;
  if (sinceStart_ < quietAfterLaunch) return false;
  if (sinceStart_ - lastInterstitial_ < interstitialGap) return false;
  lastInterstitial_ = sinceStart_;
  interstitialShownFor_ = 0;
  engine::SetActive(interstitial, true);
  Refresh();
  return true;
}

void HouseAdPlayer::ShowRewarded(std::function<void()> onRewarded) {
  onRewarded_ = std::move(onRewarded);
  if (Showing()) return;
  rewardedShownFor_ = 0;
  rewardPaid_ = false;
  engine::SetActive(rewarded, true);
  Refresh();
}

void HouseAdPlayer::CloseInterstitial() {
  if (interstitialShownFor_ < closableAfter) return;
  engine::SetActive(interstitial, false);
}

void HouseAdPlayer::CloseRewarded() {
  // Closing before the end pays nothing; the kept callback waits for the next watched ad.
  engine::SetActive(rewarded, false);
}

void HouseAdPlayer::CollectReward() {
  engine::SetActive(rewarded, false);
}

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
    // Only a countdown moves: an ad that waits for its close or collect button is a still
    // card, and asks for no frames.
    const bool counting = (IsShown(interstitial) && interstitialShownFor_ < closableAfter) ||
                          (IsShown(rewarded) && !rewardPaid_);
    if (counting) scene().RegisterBusy();
    Refresh();
  }
}

void HouseAdPlayer::Refresh() {
  bool closable = interstitialShownFor_ >= closableAfter;
  engine::SetActive(interstitialClose, closable);
  if (interstitialCountdown)
    interstitialCountdown->text =
        closable
            ? ""
            : std::to_string(static_cast<int>(std::ceil(closableAfter - interstitialShownFor_)));
  engine::SetActive(rewardedCollect, rewardPaid_);
  if (rewardedCountdown)
    rewardedCountdown->text =
        rewardPaid_
            ? Translated(TextKey::AdRewardPaid, "coins", std::to_string(rewardCoins))
            : std::to_string(static_cast<int>(std::ceil(rewardedLength - rewardedShownFor_)));
}

}  // namespace services
