#pragma once
// The full-screen ad the play screen asks for when the child pauses. Core only asks, through
// this, and knows nothing of where ads come from: the scene's builder hands in the game's ad
// service (services/, a layer beside core), so core links none of it.
namespace core {

class AdRequests {
 public:
  virtual ~AdRequests() = default;
  // Shows a full-screen ad if one is ready, else nothing.
  virtual void ShowInterstitialAd() = 0;
};

}  // namespace core
