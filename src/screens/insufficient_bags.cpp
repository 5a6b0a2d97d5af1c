#include "screens/insufficient_bags.h"

#include "core/game_manager.h"
#include "core/menu_manager.h"
#include "core/sound_manager.h"
#include "engine/scene.h"
#include "screens/free_coins.h"

namespace screens {

void InsufficientBags::CloseButtonCallBack() {
  managers.PlayOneShot(&core::SoundManager::button_Click);
  if (core::MenuManager* menus = managers.menus.get()) menus->PopMenu();
}

void InsufficientBags::FreeCoinsButtonCallBack() {
  managers.PlayOneShot(&core::SoundManager::button_Click);
  adDelay_.Schedule(*this, "AdsDelayCallback", 0.15f, [this] { AdsDelayCallback(); });
}

void InsufficientBags::AdsDelayCallback() {
  ShowRewardedAdForCoins(managers);
}

void InsufficientBags::RewardedVideoComplete() {
  scene().log.Error("InsufficientBags RewardedVideoComplete");
  if (core::GameManager* gm = managers.game.get()) gm->Reward();
}

}  // namespace screens
