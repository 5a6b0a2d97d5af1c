#include "screens/grown_ups_corner.h"

#include <algorithm>
#include <string>

#include "core/check.h"
#include "core/game_manager.h"
#include "core/menu_manager.h"
#include "core/object_switches.h"
#include "core/sound_manager.h"
#include "core/wanted_list.h"
#include "engine/scene.h"
#include "screens/level_exits.h"
#include "services/language_manager.h"

namespace screens {

namespace {

int* VolumeOf(core::GameManager& gm, GrownUpsCorner::Volume which) {
  switch (which) {
    case GrownUpsCorner::Volume::Effects:
      return &gm.effectsVolume;
    case GrownUpsCorner::Volume::Music:
      return &gm.musicVolume;
    case GrownUpsCorner::Volume::Voice:
      return &gm.voiceVolume;
  }
  return nullptr;
}

}  // namespace

void GrownUpsCorner::OpenButtonCallBack() {
  managers.PlayOneShot(&core::SoundManager::button_Click);
  engine::Handle<GrownUpsCorner> self(this);
  scene().platform.AskGrownUp("grown-ups' corner", [self] {
    if (GrownUpsCorner* corner = self.get()) corner->Open();
  });
}

void GrownUpsCorner::Open() {
  core::SetActive(confirm, false);
  core::SetActive(languagePicker, false);
  core::SetActive(panel, true);
  Show();
}

void GrownUpsCorner::CloseButtonCallBack() {
  managers.PlayOneShot(&core::SoundManager::button_Click);
  core::SetActive(confirm, false);
  core::SetActive(languagePicker, false);
  core::SetActive(panel, false);
}

void GrownUpsCorner::Show() {
  core::GameManager* gm = managers.game.get();
  if (gm == nullptr) return;
  for (int i = 0; i < static_cast<int>(timeMarks.size()); ++i)
    core::SetActive(timeMarks[i], gm->timeSlowdown == i);
  core::SetActive(motionMark, gm->reducedMotion != 0);
  const Volume order[] = {Volume::Effects, Volume::Music, Volume::Voice};
  for (int i = 0; i < 3; ++i)
    core::SetText(volumeTexts[i], std::to_string(*VolumeOf(*gm, order[i])) + "%");
  if (const auto* language = services::LanguageManager::Instance()) {
    core::SetText(languageName, "🌐 " + language->Current().name);
    const auto& all = language->Table().All();
    for (std::size_t i = 0; i < languageMarks.size(); ++i)
      core::SetActive(languageMarks[i], i < all.size() && all[i].code == language->Current().code);
  }
}

void GrownUpsCorner::LanguageButtonCallBack() {
  managers.PlayOneShot(&core::SoundManager::button_Click);
  core::SetActive(languagePicker, true);
  Show();
}

void GrownUpsCorner::ClosePickerCallBack() {
  managers.PlayOneShot(&core::SoundManager::button_Click);
  core::SetActive(languagePicker, false);
}

void GrownUpsCorner::PickLanguageCallBack(int index) {
  managers.PlayOneShot(&core::SoundManager::button_Click);
  auto* language = services::LanguageManager::Instance();
  if (language == nullptr) return;
  const auto& all = language->Table().All();
  if (index < 0 || index >= static_cast<int>(all.size())) return;
  const std::string code = all[static_cast<std::size_t>(index)].code;
  // The one on already: nothing to make again, the list just goes.
  if (code == language->Current().code) {
    core::SetActive(languagePicker, false);
    return;
  }
  // Everything saved first: the game is made again from the save, in the new language.
  if (core::GameManager* gm = managers.game.get()) gm->SetStats();
  language->SwitchTo(code);
}

void GrownUpsCorner::Keep() {
  core::GameManager* gm = managers.game.get();
  if (!TT_CHECK(gm != nullptr)) return;
  gm->ApplyGrownUpSettings();
  gm->SetStats();
  Show();
}

void GrownUpsCorner::TimeButtonCallBack(int slowdown) {
  managers.PlayOneShot(&core::SoundManager::button_Click);
  if (core::GameManager* gm = managers.game.get()) gm->SetTimeSlowdown(slowdown);
  Keep();
}

void GrownUpsCorner::MotionButtonCallBack() {
  managers.PlayOneShot(&core::SoundManager::button_Click);
  if (core::GameManager* gm = managers.game.get()) gm->ToggleReducedMotion();
  Keep();
}

void GrownUpsCorner::VolumeButtonCallBack(Volume which, int steps) {
  if (core::GameManager* gm = managers.game.get())
    if (int* volume = VolumeOf(*gm, which))
      *volume = std::clamp(*volume + steps * kVolumeStep, 0, 100);
  Keep();
  // Heard at the new level, so the grown-up can judge it.
  managers.PlayOneShot(&core::SoundManager::button_Click);
}

void GrownUpsCorner::StartAgainButtonCallBack() {
  managers.PlayOneShot(&core::SoundManager::button_Click);
  core::SetActive(confirm, true);
}

void GrownUpsCorner::StartAgainNoBtnCallBack() {
  managers.PlayOneShot(&core::SoundManager::button_Click);
  core::SetActive(confirm, false);
}

void GrownUpsCorner::StartAgainYesBtnCallBack() {
  core::GameManager* gm = managers.game.get();
  if (!TT_CHECK(gm != nullptr)) return;
  managers.PlayOneShot(&core::SoundManager::button_Click);
  gm->StartAgain();
  // The level being played belongs to the progress just cleared: back to the main menu, with
  // nothing of that level left beneath it to go back to.
  SetLightbulb(managers, true);
  core::WantedList::ClearList();
  scene().SetTimeScale(1);
  if (core::SoundManager* sound = managers.sound.get()) {
    sound->SetVolumes(0.5f, 0.4f, 0.5f);
    sound->StopLoop();
    sound->StopOneShot();
    sound->Play_BGM(sound->mainMenuBGM);
  }
  if (core::MenuManager* menus = managers.menus.get()) menus->OpenAlone(core::GameState::MainMenu);
}

}  // namespace screens
