#include "screens/machine_repair.h"

#include <string>

#include "core/check.h"
#include "core/game_manager.h"
#include "core/menu_manager.h"
#include "core/play_screen.h"
#include "core/sound_manager.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "progress/level_rules.h"
#include "screens/free_coins.h"
#include "screens/level_exits.h"
#include "screens/play_screen_beneath.h"

namespace screens {

void MachineRepair::Start() {
  core::GameManager* gm = managers.game.get();
  if (!TT_CHECK(gm != nullptr)) return;
  SetLightbulb(managers, false);
  price = gm->LevelAt(gm->CurrentLevel()).repairPrice;
  if (engine::Text* t = coins.get()) t->text = std::to_string(price);
}

void MachineRepair::RepairNowButtonCallBack() {
  managers.PlayOneShot(&core::SoundManager::button_Click);
  core::GameManager* gm = managers.game.get();
  core::MenuManager* menus = managers.menus.get();
  if (!TT_CHECK(gm != nullptr && menus != nullptr)) return;
  // The repairer wants more than the price: exactly the price is not enough.
  if (gm->coins <= price) {
    managers.PlayOneShot(&core::SoundManager::bonk);
    menus->PushMenu(core::GameState::InsufficientCoinsPopup);
    return;
  }
  SetLightbulb(managers, true);
  gm->SpendCoins(price);
  if (int* repaired = gm->RepairedFlag(gm->LevelAt(gm->CurrentLevel()).breakdown)) *repaired = 1;
  gm->SetStats();
  if (core::PlayScreen* play = LiveTill(managers)) play->UpdateHUD();
  scene().SetTimeScale(1);
  menus->PopMenu();
}

void MachineRepair::HomeButtonCallBack() {
  managers.PlayOneShot(&core::SoundManager::button_Click);
  core::GameManager* gm = managers.game.get();
  core::MenuManager* menus = managers.menus.get();
  if (!TT_CHECK(gm != nullptr && menus != nullptr)) return;
  SetLightbulb(managers, true);
  // Play stays frozen: the main menu starts the clock again.
  menus->PopMenu();
  menus->PushMenu(core::GameState::MainMenu);
}

void MachineRepair::BuyCoinsButtonCallBack() {
  managers.PlayOneShot(&core::SoundManager::button_Click);
  managers.PlayOneShot(&core::SoundManager::button_Click);
  if (core::MenuManager* menus = managers.menus.get()) menus->PushMenu(core::GameState::Store);
}

void MachineRepair::FreeCoinsButtonCallBack() {
  OfferFreeCoins(*this, managers, "AdsDelayCallback", 0.15f);
}

void MachineRepair::RewardedVideoComplete() {
  PayFreeCoins(*this, managers);
}

}  // namespace screens
