#include "screens/pause.h"

#include "core/game_manager.h"
#include "core/menu_manager.h"
#include "core/object_switches.h"
#include "core/sound_manager.h"
#include "core/wanted_list.h"
#include "engine/scene.h"
#include "screens/free_coins.h"
#include "screens/level_exits.h"
#include "services/game_config.h"

namespace screens {

void Pause::Awake() {
  rateUsURL = services::Config().rateUsURL;
}

void Pause::Start() {
  SetLightbulb(managers, false);
  // A reward paid while this screen is up takes its free-coins offer away.
  if (core::GameManager* gm = managers.game.get())
    gm->OnRewardPaid(*this, [this] { core::SetActive(panelAd, false); });
  if (core::SoundManager* sound = managers.sound.get()) sound->SetVolumes(0, 0.1f, 0);
}

void Pause::RestoreSound() {
  if (core::SoundManager* sound = managers.sound.get()) sound->SetVolumes(0.5f, 0.4f, 0.5f);
}

void Pause::ResumeButtonCallBack() {
  SetLightbulb(managers, true);
  managers.PlayOneShot(&core::SoundManager::button_Click);
  scene().SetTimeScale(1);
  RestoreSound();
  if (core::MenuManager* menus = managers.menus.get()) menus->PopMenu();
}

void Pause::LeaveLevel() {
  SetLightbulb(managers, true);
  core::WantedList::ClearList();
  RestoreSound();
  managers.PlayOneShot(&core::SoundManager::button_Click);
  scene().SetTimeScale(1);
  if (core::SoundManager* sound = managers.sound.get()) {
    sound->StopLoop();
    sound->StopOneShot();
  }
}

void Pause::ReplayButtonCallBack() {
  LeaveLevel();
  ReplayLevel(managers);
}

void Pause::HomeButtonCallBack() {
  LeaveLevel();
  CloseToMainMenu(managers);
}

void Pause::RateUsButtonCallBack() {
  managers.PlayOneShot(&core::SoundManager::button_Click);
  services::OpenConfiguredLink(scene(), "rateUsURL", rateUsURL);
}

// Play is frozen while this screen is up: the short wait before the video is counted on the
// real clock, or the button would never bring it.
void Pause::FreeCoinsButtonCallBack() {
  OfferFreeCoins(*this, managers, "AdsDelayCallbackReward", 0.1f);
}

void Pause::RewardedVideoComplete() {
  PayFreeCoins(*this, managers);
}

}  // namespace screens
