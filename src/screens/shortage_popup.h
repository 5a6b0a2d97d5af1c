#pragma once
// "Not enough bags" and "Not enough coins": one pop-up for the two shortages. It offers free
// coins and goes back to where the shortage was met: bags from the Target screen's Play with
// fewer bags than the level has customers (the Target screen sells bags), coins from every
// purchase made with too few. The two keep their own names: scenes, dumps and logs know them.
#include "core/base_menu.h"
#include "core/menu_manager.h"
#include "core/sound_manager.h"
#include "screens/free_coins.h"

namespace screens {

template <class Shortage>
class ShortagePopup : public core::Menu<ShortagePopup<Shortage>> {
 public:
  static constexpr const char* kTypeName = Shortage::kTypeName;

  void CloseButtonCallBack() {
    this->managers.PlayOneShot(&core::SoundManager::button_Click);
    if (core::MenuManager* menus = this->managers.menus.get()) menus->PopMenu();
  }
  void FreeCoinsButtonCallBack() {
    OfferFreeCoins(*this, this->managers, "AdsDelayCallback", 0.15f);
  }
  void RewardedVideoComplete() { PayFreeCoins(*this, this->managers); }
};

struct TooFewBags {
  static constexpr const char* kTypeName = "InsufficientBags";
};
struct TooFewCoins {
  static constexpr const char* kTypeName = "InsufficientCoins";
};
using InsufficientBags = ShortagePopup<TooFewBags>;
using InsufficientCoins = ShortagePopup<TooFewCoins>;

}  // namespace screens
