#include "screens/machine_repair.h"

#include <string>

#include "checkout/game_play.h"
#include "core/check.h"
#include "core/game_manager.h"
#include "core/menu_manager.h"
#include "core/sound_manager.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "progress/level_rules.h"
#include "screens/free_coins.h"
#include "screens/level_exits.h"

namespace screens {

void MachineRepair::Start() {
  core::GameManager* gm = core::GameManager::Instance();
  if (!TT_CHECK(gm != nullptr)) return;
  SetLightbulb(false);
  price = progress::rules::RepairPriceOn(gm->currentLevel);
  if (engine::Text* t = coins.get()) t->text = std::to_string(price);
}

void MachineRepair::RepairNowButtonCallBack() {
  core::PlayOneShot(&core::SoundManager::button_Click);
  core::GameManager* gm = core::GameManager::Instance();
  core::MenuManager* menus = core::MenuManager::Instance();
  if (!TT_CHECK(gm != nullptr && menus != nullptr)) return;
  // The repairer wants more than the price: exactly the price is not enough.
  if (gm->coins <= price) {
    menus->PushMenu(core::GameState::InsufficientCoinsPopup);
    return;
  }
  SetLightbulb(true);
  gm->SpendCoins(price);
  if (int* repaired = gm->RepairedFlag(progress::rules::BreakdownOn(gm->currentLevel)))
    *repaired = 1;
  gm->SetStats();
  if (checkout::GamePlay* play = checkout::GamePlay::Instance()) play->UpdateHUD();
  scene().SetTimeScale(1);
  menus->PopMenu();
}

void MachineRepair::HomeButtonCallBack() {
  core::PlayOneShot(&core::SoundManager::button_Click);
  core::GameManager* gm = core::GameManager::Instance();
  core::MenuManager* menus = core::MenuManager::Instance();
  if (!TT_CHECK(gm != nullptr && menus != nullptr)) return;
  SetLightbulb(true);
  // Play stays frozen: the main menu starts the clock again.
  menus->PopMenu();
  menus->PushMenu(core::GameState::MainMenu);
}

void MachineRepair::BuyCoinsButtonCallBack() {
  core::PlayOneShot(&core::SoundManager::button_Click);
  core::PlayOneShot(&core::SoundManager::button_Click);
  if (core::MenuManager* menus = core::MenuManager::Instance())
    menus->PushMenu(core::GameState::Store);
}

void MachineRepair::FreeCoinsButtonCallBack() {
  core::PlayOneShot(&core::SoundManager::button_Click);
  adDelay_.Schedule(*this, "AdsDelayCallback", 0.15f, [this] { AdsDelayCallback(); });
}

void MachineRepair::AdsDelayCallback() {
  ShowRewardedAdForCoins();
}

void MachineRepair::RewardedVideoComplete() {
  scene().log.Error("MachineRepair RewardedVideoComplete");
  if (core::GameManager* gm = core::GameManager::Instance()) gm->Reward();
}

}  // namespace screens
