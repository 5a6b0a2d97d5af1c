#include "screens/level_failed.h"

#include "checkout/order_controller.h"
#include "core/check.h"
#include "core/game_manager.h"
#include "core/menu_manager.h"
#include "core/sound_manager.h"
#include "engine/scene.h"
#include "screens/free_coins.h"
#include "screens/level_exits.h"

namespace screens {

void LevelFailed::Start() {
  SetLightbulb(false);
  if (core::SoundManager* sound = core::SoundManager::Instance()) {
    sound->StopBGM();
    // The level is over: the low-time clock has nothing left to count down.
    sound->StopLoop();
  }
  StartRoutine("PlayTrumpetSound", PlayTrumpetSound());
}

engine::Routine LevelFailed::PlayTrumpetSound() {
  co_await engine::WaitSeconds{0.05};
  core::PlayOneShot(&core::SoundManager::trumpet);
}

void LevelFailed::ReplayButtonCallBack() {
  SetLightbulb(true);
  checkout::OrderController::ClearList();
  core::PlayOneShot(&core::SoundManager::button_Click);
  ReplayLevel();
}

void LevelFailed::HomeButtonCallBack() {
  SetLightbulb(true);
  checkout::OrderController::ClearList();
  core::PlayOneShot(&core::SoundManager::button_Click);
  CloseToMainMenu();
}

void LevelFailed::NextLevelButtonCallBack() {
  SetLightbulb(true);
  core::PlayOneShot(&core::SoundManager::button_Click);
  core::GameManager* gm = core::GameManager::Instance();
  core::MenuManager* menus = core::MenuManager::Instance();
  if (!TT_CHECK(gm != nullptr && menus != nullptr)) return;
  menus->PopMenu();
  gm->level += 1;
  menus->PushMenu(core::GameState::Shopping);
  menus->PushMenu(core::GameState::TargetScreen);
}

void LevelFailed::FreeCoinsButtonCallBack() {
  core::PlayOneShot(&core::SoundManager::button_Click);
  AfterAdDelay(*this, "AdsDelayCallback", 0.15f, ShowRewardedAdForCoins);
}

void LevelFailed::RewardedVideoComplete() {
  scene().log.Error("LevelFailed RewardedVideoComplete");
  if (core::GameManager* gm = core::GameManager::Instance()) gm->Reward();
}

}  // namespace screens
