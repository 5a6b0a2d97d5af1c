#pragma once
// The game's own full-screen ads, drawn by the game: no ad network, no personal data, nothing
// personalised. Rules kept for a children's game:
// - never an ad in the first minute after launch, and interstitials at most every few minutes;
// - an interstitial can be closed after a short countdown (well within 5 s);
// - a rewarded ad only when the player asked for it, and the reward only when it was watched
//   to its end; closing it early pays nothing.
// Time is counted in real seconds: the game is often paused (time scale 0) while an ad shows.
#include <functional>
#include <string>

#include "engine/component.h"
#include "engine/ui/text.h"
#include "services/ad_service.h"

namespace services {

class HouseAdPlayer : public engine::Behaviour<HouseAdPlayer> {
 public:
  static constexpr const char* kTypeName = "HouseAdPlayer";
  static HouseAdPlayer* Instance();

  engine::ObjectRef interstitial;  // its panel
  engine::ObjectRef rewarded;      // its panel
  engine::ObjectRef interstitialClose;
  engine::ObjectRef rewardedClose;
  engine::ObjectRef rewardedCollect;
  engine::Handle<engine::Text> interstitialCountdown;
  engine::Handle<engine::Text> rewardedCountdown;

  float quietAfterLaunch = 60;  // seconds with no interstitial after start
  float interstitialGap = 180;  // seconds between two interstitials
  float closableAfter = 3;      // an interstitial's close button comes after this
  float rewardedLength = 5;     // a rewarded ad pays after this much watching
  int rewardCoins = 0;          // what the game pays for it, to say so when it is paid

  bool ShowInterstitial();
  void ShowRewarded(std::function<void()> onRewarded);
  void CloseInterstitial();
  void CloseRewarded();  // early: nothing paid
  void CollectReward();  // after the end: the reward was already paid, just close
  bool Showing() const;

  void Start() override;
  void Update() override;

 private:
  void Refresh();
  double sinceStart_ = 0;
  double lastInterstitial_ = -1e9;
  double interstitialShownFor_ = 0;
  double rewardedShownFor_ = 0;
  bool rewardPaid_ = false;
  std::function<void()> onRewarded_;
};

// The shared ad service backed by the scene's house ads player.
std::unique_ptr<AdService> MakeHouseAdService(HouseAdPlayer& player);

}  // namespace services
