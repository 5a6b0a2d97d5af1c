#pragma once
// "Not enough bags": the Target screen's Play with fewer bags than the level has customers.
// It offers free coins (bags are cheap) and goes back to the Target screen, which sells bags.
#include "core/base_menu.h"
#include "screens/free_coins.h"

namespace screens {

class InsufficientBags : public core::Menu<InsufficientBags> {
 public:
  static constexpr const char* kTypeName = "InsufficientBags";

  void Update() override { adDelay_.Update(*this); }

  void CloseButtonCallBack();
  void FreeCoinsButtonCallBack();
  void RewardedVideoComplete();

 private:
  AdDelay adDelay_;
  void AdsDelayCallback();
};

}  // namespace screens
