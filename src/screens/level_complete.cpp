#include "screens/level_complete.h"

#include <string>

#include "core/check.h"
#include "core/game_manager.h"
#include "core/menu_manager.h"
#include "core/object_switches.h"
#include "core/play_screen.h"
#include "core/sound_manager.h"
#include "core/voice_lines.h"
#include "core/wanted_list.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "progress/level_rules.h"
#include "screens/free_coins.h"
#include "screens/level_exits.h"
#include "screens/play_screen_beneath.h"

namespace screens {

namespace {

using core::SetActive;

}  // namespace

int LevelComplete::StarsFor(float timeTaken) {
  if (timeTaken >= progress::rules::kThreeStarScore) return 3;
  if (timeTaken >= progress::rules::kTwoStarScore) return 2;
  return 1;
}

void LevelComplete::Start() {
  SetLightbulb(managers, false);
  if (core::SoundManager* sound = managers.sound.get())
    if (sound->BGM) sound->BGM->SetVolume(0.15f);

  core::GameManager* gm = managers.game.get();
  PlayScreenBeneath beneath =
      PlayScreenBeneath::Find(managers, core::GameState::LevelComplete, "scoring");
  core::PlayScreen* play = beneath.Checkout();
  if (gm == nullptr || play == nullptr) return;  // nothing to score: keep the saved progress

  stars = StarsFor(play->timeTaken);
  for (int i = 0; i < stars && i < static_cast<int>(goldStars.size()); ++i)
    SetActive(goldStars[i], true);
  for (const engine::ObjectRef& slot : greyStars) SetActive(slot, true);
  core::SayLine(scene().voice, stars >= 3   ? core::Line::ThreeStars
                               : stars == 2 ? core::Line::TwoStars
                                            : core::Line::OneStar);

  if (engine::Text* text = coinsEarned.get()) text->text = std::to_string(play->Takings());
  gm->CloseLevel(play->LevelRow(), stars, play->Takings());
  StartRoutine("Shimmer", Shimmer());
}

engine::Routine LevelComplete::Shimmer() {
  co_await engine::WaitSeconds{3.5};
  SetActive(shimmer, true);
  SetActive(shimmer2, true);
  managers.PlayOneShot(&core::SoundManager::shimmer);
  co_await engine::WaitSeconds{1.75};
  managers.PlayOneShot(&core::SoundManager::goodjob);
}

void LevelComplete::Ding() {
  managers.PlayOneShot(&core::SoundManager::bell);
}

void LevelComplete::LeaveLevel() {
  SetLightbulb(managers, true);
  core::WantedList::ClearList();
  managers.PlayOneShot(&core::SoundManager::button_Click);
  if (core::MenuManager* menus = managers.menus.get()) {
    menus->PopMenu();
    menus->PopMenu();
  }
}

void LevelComplete::ReplayButtonCallBack() {
  LeaveLevel();
  core::GameManager* gm = managers.game.get();
  core::MenuManager* menus = managers.menus.get();
  if (!TT_CHECK(gm != nullptr && menus != nullptr)) return;
  PushLevelStart(*gm, *menus);
}

void LevelComplete::NextLevelButtonCallBack() {
  LeaveLevel();
  core::GameManager* gm = managers.game.get();
  core::MenuManager* menus = managers.menus.get();
  if (!TT_CHECK(gm != nullptr && menus != nullptr)) return;
  // The player picks the next level on the level selection, which shows it open now.
  gm->ChooseLevel(gm->CurrentLevel() + 1);
  menus->PushMenu(core::GameState::LevelSelection);
}

void LevelComplete::HomeButtonCallBack() {
  LeaveLevel();
  if (core::SoundManager* sound = managers.sound.get()) sound->Play_BGM(sound->mainMenuBGM);
  if (core::MenuManager* menus = managers.menus.get()) menus->PushMenu(core::GameState::MainMenu);
}

void LevelComplete::FreeCoinsButtonCallBack() {
  OfferFreeCoins(*this, managers, "AdsDelaysssCallbackReward", 0.15f);
}

void LevelComplete::RewardedVideoComplete() {
  PayFreeCoins(*this, managers);
}

}  // namespace screens
