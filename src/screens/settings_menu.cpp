#include "screens/settings_menu.h"

#include "core/game_manager.h"
#include "core/menu_manager.h"
#include "core/object_switches.h"
#include "core/sound_manager.h"
#include "engine/scene.h"
#include "screens/level_exits.h"
#include "screens/main_menu.h"
#include "services/game_config.h"

namespace screens {

void Settings::Awake() {
  rateUsURL_ = services::Config().rateUsURL;
}

void Settings::Start() {
  if (core::SoundManager* sound = managers.sound.get()) sound->SetVolumes(0, 0.1f, 0);
  SetLightbulb(managers, false);
  // The switches as they stand, not as they were built.
  if (core::SoundManager* sound = managers.sound.get()) {
    core::SetActive(soundOn, sound->sound);
    core::SetActive(soundOff, !sound->sound);
    core::SetActive(musicOn, sound->music);
    core::SetActive(musicOff, !sound->music);
  }
  const bool speaking = scene().voice.On();
  core::SetActive(voiceOn, speaking);
  core::SetActive(voiceOff, !speaking);
}

void Settings::ToggleSoundButtonCallBack() {
  PressSoundSwitch(managers, soundOn, soundOff);
}

void Settings::ToggleMusicButtonCallBack() {
  PressMusicSwitch(managers, musicOn, musicOff);
}

void Settings::ToggleVoiceButtonCallBack() {
  managers.PlayOneShot(&core::SoundManager::button_Click);
  const bool speaking = !scene().voice.On();
  scene().voice.SetOn(speaking);
  core::SetActive(voiceOn, speaking);
  core::SetActive(voiceOff, !speaking);
  if (core::GameManager* gm = managers.game.get()) {
    gm->SetVoice(speaking);
    gm->SetStats();
  }
}

void Settings::CloseButtonCallBack() {
  SetLightbulb(managers, true);
  managers.PlayOneShot(&core::SoundManager::button_Click);
  scene().SetTimeScale(1);
  // Play comes back at its usual levels, whatever the switches were set to in here.
  if (core::SoundManager* sound = managers.sound.get()) {
    sound->SetVolumes(0.5f, 0.4f, 0.5f);
    sound->StopOneShot();
  }
  if (core::MenuManager* menus = managers.menus.get()) menus->PopMenu();
}

void Settings::RateUsButtonCallBack() {
  managers.PlayOneShot(&core::SoundManager::button_Click);
  services::OpenConfiguredLink(scene(), "rateUsURL", rateUsURL_);
}

}  // namespace screens
