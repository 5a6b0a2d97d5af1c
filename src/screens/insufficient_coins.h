#pragma once
// "Not enough coins": pushed by every purchase made with too few coins. It offers free coins
// and takes the player back to where the purchase was tried.
#include "core/base_menu.h"

namespace screens {

class InsufficientCoins : public core::Menu<InsufficientCoins> {
 public:
  static constexpr const char* kTypeName = "InsufficientCoins";

  void CloseButtonCallBack();
  void FreeCoinsButtonCallBack();
  void RewardedVideoComplete();

 private:
  void AdsDelayCallback();
};

}  // namespace screens
