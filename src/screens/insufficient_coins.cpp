#include "screens/insufficient_coins.h"

#include "core/game_manager.h"
#include "core/menu_manager.h"
#include "core/sound_manager.h"
#include "engine/scene.h"
#include "screens/free_coins.h"

namespace screens {

void InsufficientCoins::CloseButtonCallBack() {
  core::PlayOneShot(&core::SoundManager::button_Click);
  if (core::MenuManager* menus = core::MenuManager::Instance()) menus->PopMenu();
}

void InsufficientCoins::FreeCoinsButtonCallBack() {
  core::PlayOneShot(&core::SoundManager::button_Click);
  adDelay_.Schedule(*this, "AdsDelayCallback", 0.15f, [this] { AdsDelayCallback(); });
}

void InsufficientCoins::AdsDelayCallback() {
  ShowRewardedAdForCoins();
}

void InsufficientCoins::RewardedVideoComplete() {
  scene().log.Error("InsufficientCoins RewardedVideoComplete");
  if (core::GameManager* gm = core::GameManager::Instance()) gm->Reward();
}

}  // namespace screens
