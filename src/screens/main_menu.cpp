#include "screens/main_menu.h"

#include "core/check.h"
#include "core/game_manager.h"
#include "core/menu_manager.h"
#include "core/object_switches.h"
#include "core/sound_manager.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "services/ad_service.h"
#include "services/game_config.h"
#include "services/gdrp_popup_callbacks.h"

namespace screens {

namespace {
constexpr float kCoinsPeriod = 2.0f;
constexpr double kSwapPeriod = 3.0;

using core::SetActive;

void SwapIcons(bool wasOn, const engine::ObjectRef& on, const engine::ObjectRef& off) {
  SetActive(on, !wasOn);
  SetActive(off, wasOn);
}
}  // namespace

void PressSoundSwitch(const core::Managers& managers, const engine::ObjectRef& on,
                      const engine::ObjectRef& off) {
  managers.PlayOneShot(&core::SoundManager::button_Click);
  core::SoundManager* sound = managers.sound.get();
  if (!TT_CHECK(sound != nullptr)) return;
  SwapIcons(sound->sound, on, off);
  sound->ToggleSound();
}

void PressMusicSwitch(const core::Managers& managers, const engine::ObjectRef& on,
                      const engine::ObjectRef& off) {
  managers.PlayOneShot(&core::SoundManager::button_Click);
  core::SoundManager* sound = managers.sound.get();
  if (!TT_CHECK(sound != nullptr)) return;
  SwapIcons(sound->music, on, off);
  sound->ToggleMusic();
}

void MainMenu::Awake() {
  moreGamesURL_ = services::Config().moreGamesURL;
}

void MainMenu::Start() {
  int confirmed = scene().settings->GetInt(services::kGdrpEnableKey, 0);
  SetActive(GDPRPopup, confirmed == 0);
  scene().SetTimeScale(1);
  InvokeRepeating("UpdateCoins", 0, kCoinsPeriod, [this] { UpdateCoins(); });
  StartRoutine("SwapImages", SwapImages());
}

engine::Routine MainMenu::SwapImages() {
  co_await engine::WaitSeconds{kSwapPeriod};
  for (;;) {
    co_await engine::WaitSeconds{kSwapPeriod};
    // With no pictures there is nothing to swap to (and no entry to pick).
    if (moreGamesImages.empty()) continue;
    int i = scene().random.Range(0, static_cast<int>(moreGamesImages.size()));
    if (moreGames) moreGames->glyph = moreGamesImages[static_cast<std::size_t>(i)];
  }
}

void MainMenu::UpdateCoins() {
  core::GameManager* gm = managers.game.get();
  if (gm != nullptr && coinsText) coinsText->text = std::to_string(gm->coins);
}

void MainMenu::PlayBtnCallBack() {
  CancelInvoke();
  StopAllRoutines();
  managers.PlayOneShot(&core::SoundManager::button_Click);
  managers.PushMenu(core::GameState::ScenarioSelection);
  services::AdService::Instance().ShowInterstitialAd();
}

void MainMenu::StoreButtonCallBack() {
  if (core::GameManager* gm = managers.game.get()) gm->StoreAskedFor(false);
  managers.PlayOneShot(&core::SoundManager::button_Click);
  managers.PushMenu(core::GameState::Store);
}

void MainMenu::UpgradesButtonCallBack() {
  if (core::GameManager* gm = managers.game.get()) gm->StoreAskedFor(true);
  managers.PlayOneShot(&core::SoundManager::button_Click);
  managers.PushMenu(core::GameState::Store);
}

void MainMenu::QuitButtonCallBack() {
  managers.PlayOneShot(&core::SoundManager::button_Click);
  managers.PushMenu(core::GameState::QuitPopup);
}

void MainMenu::RateUsButtonCallBack() {
  managers.PlayOneShot(&core::SoundManager::button_Click);
  managers.PushMenu(core::GameState::RateUsPanel);
}

void MainMenu::MoreGamesButtonCallBack() {
  managers.PlayOneShot(&core::SoundManager::button_Click);
  services::OpenConfiguredLink(scene(), "moreGamesURL", moreGamesURL_);
}

void MainMenu::ToggleSoundButtonCallBack() {
  PressSoundSwitch(managers, soundOn, soundOff);
}

void MainMenu::ToggleMusicButtonCallBack() {
  PressMusicSwitch(managers, musicOn, musicOff);
}

void MainMenu::OnWithdrawButtonClicked() {
  SetActive(SettingsPopup, true);
}

void MainMenu::OnSettingsYesClicked() {
  SetActive(SettingsPopup, false);
  SetActive(GDPRPopup, true);
  // The notice as it first appears: the tick box and the greyed OK.
  SetActive(AccetptButton, true);
  SetActive(AfterAccetpt, false);
  SetActive(OkButton, true);
  SetActive(AfterOk, false);
}

void MainMenu::OnSettingsNoClicked() {
  SetActive(SettingsPopup, false);
}

}  // namespace screens
