#include "screens/insufficient_bags.h"

#include "core/game_manager.h"
#include "core/menu_manager.h"
#include "core/sound_manager.h"
#include "engine/scene.h"
#include "screens/free_coins.h"

namespace screens {

void InsufficientBags::CloseButtonCallBack() {
  core::PlayOneShot(&core::SoundManager::button_Click);
  if (core::MenuManager* menus = core::MenuManager::Instance()) menus->PopMenu();
}

void InsufficientBags::FreeCoinsButtonCallBack() {
  core::PlayOneShot(&core::SoundManager::button_Click);
  adDelay_.Schedule(*this, "AdsDelayCallback", 0.15f, [this] { AdsDelayCallback(); });
}

void InsufficientBags::AdsDelayCallback() {
  ShowRewardedAdForCoins();
}

void InsufficientBags::RewardedVideoComplete() {
  scene().log.Error("InsufficientBags RewardedVideoComplete");
  if (core::GameManager* gm = core::GameManager::Instance()) gm->Reward();
}

}  // namespace screens
