#include "screens/insufficient_powerups.h"

#include <string>

#include "core/check.h"
#include "core/game_manager.h"
#include "core/menu_manager.h"
#include "core/play_screen.h"
#include "core/sound_manager.h"
#include "engine/scene.h"
#include "screens/free_coins.h"
#include "screens/play_screen_beneath.h"
#include "screens/purchase_rules.h"

namespace screens {

void InsufficientPowerups::Start() {
  UpdateStore();
}

void InsufficientPowerups::UpdateStore() {
  core::GameManager* gm = managers.game.get();
  if (!TT_CHECK(gm != nullptr)) return;
  if (engine::Text* t = uiCandyCountText.get()) t->text = std::to_string(gm->candies);
  if (engine::Text* t = uiIcecreamCountText.get()) t->text = std::to_string(gm->icecreams);
}

void InsufficientPowerups::BuyPowerUpButtonCallBack(int powerUp) {
  managers.PlayOneShot(&core::SoundManager::button_Click);
  core::GameManager* gm = managers.game.get();
  if (!TT_CHECK(gm != nullptr)) return;
  // Only the two power-ups are sold here.
  if (powerUp == kCandy || powerUp == kIcecream) BuyConsumable(*gm, powerUp);
  gm->SetStats();
  // Over the shop screen there is no till to refresh; its own counts are refreshed below.
  if (core::PlayScreen* play = LiveTill(managers)) play->UpdateHUD();
  UpdateStore();
}

void InsufficientPowerups::CloseButtonCallBack() {
  managers.PlayOneShot(&core::SoundManager::button_Click);
  if (core::MenuManager* menus = managers.menus.get()) menus->PopMenu();
}

void InsufficientPowerups::FreeCoinsButtonCallBack() {
  OfferFreeCoins(*this, managers, "AdsDelayCallback", 0.15f);
}

void InsufficientPowerups::RewardedVideoComplete() {
  PayFreeCoins(*this, managers);
}

}  // namespace screens
