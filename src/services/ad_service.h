#pragma once
// Full-screen advertisements. The game only asks; nothing comes back but the reward callback,
// which runs on the main thread once an ad has been watched to its end.
#include <functional>
#include <memory>

namespace services {

class AdService {
 public:
  virtual ~AdService() = default;
  static AdService& Instance();
  // Replaces the shared service (the platform's ad library, the house ads, a test double).
  static void Install(std::unique_ptr<AdService> service);

  // Shows a full-screen ad if one is ready, else nothing.
  virtual void ShowInterstitialAd() = 0;
  // Keeps the callback (replacing any kept before) and shows a rewarded ad; the callback runs
  // only when the ad was watched to the end.
  virtual void ShowRewardedAd(std::function<void()> onRewarded) = 0;
};

// No ad is ever ready: interstitials show nothing, rewarded ads pay nothing. The safe state of
// a children's game with no ad source.
std::unique_ptr<AdService> MakeNoAdService();

}  // namespace services
