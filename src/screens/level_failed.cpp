#include "screens/level_failed.h"

#include "core/check.h"
#include "core/game_manager.h"
#include "core/menu_manager.h"
#include "core/sound_manager.h"
#include "core/wanted_list.h"
#include "engine/scene.h"
#include "screens/free_coins.h"
#include "screens/level_exits.h"

namespace screens {

void LevelFailed::Start() {
  SetLightbulb(managers, false);
  if (core::SoundManager* sound = managers.sound.get()) {
    sound->StopBGM();
    // The level is over: the low-time clock has nothing left to count down.
    sound->StopLoop();
  }
  StartRoutine("PlayTrumpetSound", PlayTrumpetSound());
}

engine::Routine LevelFailed::PlayTrumpetSound() {
  co_await engine::WaitSeconds{0.05};
  managers.PlayOneShot(&core::SoundManager::trumpet);
}

void LevelFailed::ReplayButtonCallBack() {
  SetLightbulb(managers, true);
  core::WantedList::ClearList();
  managers.PlayOneShot(&core::SoundManager::button_Click);
  ReplayLevel(managers);
}

void LevelFailed::HomeButtonCallBack() {
  SetLightbulb(managers, true);
  core::WantedList::ClearList();
  managers.PlayOneShot(&core::SoundManager::button_Click);
  CloseToMainMenu(managers);
}

void LevelFailed::NextLevelButtonCallBack() {
  SetLightbulb(managers, true);
  managers.PlayOneShot(&core::SoundManager::button_Click);
  core::GameManager* gm = managers.game.get();
  core::MenuManager* menus = managers.menus.get();
  if (!TT_CHECK(gm != nullptr && menus != nullptr)) return;
  menus->PopMenu();
  gm->OpenNextLevel();
  menus->PushMenu(core::GameState::Shopping);
  menus->PushMenu(core::GameState::TargetScreen);
}

void LevelFailed::FreeCoinsButtonCallBack() {
  managers.PlayOneShot(&core::SoundManager::button_Click);
  AfterAdDelay(*this, "AdsDelayCallback", 0.15f, [this] { ShowRewardedAdForCoins(managers); });
}

void LevelFailed::RewardedVideoComplete() {
  scene().log.Error("LevelFailed RewardedVideoComplete");
  if (core::GameManager* gm = managers.game.get()) gm->Reward();
}

}  // namespace screens
