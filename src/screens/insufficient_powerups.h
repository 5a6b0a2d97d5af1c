#pragma once
// "No candies or ice creams left": the save-me pop-up found the chosen power-up used up. It
// sells candies and ice creams on the spot, offers free coins, and goes back to the save-me
// pop-up, where the new stock can be used.
#include "core/base_menu.h"
#include "engine/handle.h"
#include "engine/ui/text.h"
#include "screens/free_coins.h"

namespace screens {

class InsufficientPowerups : public core::Menu<InsufficientPowerups> {
 public:
  static constexpr const char* kTypeName = "InsufficientPowerups";

  engine::Handle<engine::Text> uiCandyCountText;
  engine::Handle<engine::Text> uiIcecreamCountText;

  void Start() override;

  void UpdateStore();
  void BuyPowerUpButtonCallBack(int powerUp);
  void CloseButtonCallBack();
  void FreeCoinsButtonCallBack();
  void RewardedVideoComplete();
};

}  // namespace screens
