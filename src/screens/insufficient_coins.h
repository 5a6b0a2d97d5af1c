#pragma once
// "Not enough coins": pushed by every purchase made with too few coins. It offers free coins
// and takes the player back to where the purchase was tried.
#include "core/base_menu.h"
#include "screens/free_coins.h"

namespace screens {

class InsufficientCoins : public core::Menu<InsufficientCoins> {
 public:
  static constexpr const char* kTypeName = "InsufficientCoins";

  void Update() override { adDelay_.Update(*this); }

  void CloseButtonCallBack();
  void FreeCoinsButtonCallBack();
  void RewardedVideoComplete();

 private:
  AdDelay adDelay_;
  void AdsDelayCallback();
};

}  // namespace screens
