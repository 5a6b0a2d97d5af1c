#include "screens/level_complete.h"

#include <string>

#include "checkout/game_play.h"
#include "checkout/order_controller.h"
#include "core/check.h"
#include "core/game_manager.h"
#include "core/menu_manager.h"
#include "core/object_switches.h"
#include "core/sound_manager.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "screens/free_coins.h"
#include "screens/level_exits.h"
#include "screens/play_screen_beneath.h"

namespace screens {

namespace {

using core::SetActive;

}  // namespace

int LevelComplete::StarsFor(float timeTaken) {
  if (timeTaken >= 60) return 3;
  if (timeTaken >= 30) return 2;
  return 1;
}

void LevelComplete::Start() {
  SetLightbulb(false);
  if (core::SoundManager* sound = core::SoundManager::Instance())
    if (sound->BGM) sound->BGM->SetVolume(0.15f);

  core::GameManager* gm = core::GameManager::Instance();
  PlayScreenBeneath beneath = PlayScreenBeneath::Find(core::GameState::LevelComplete, "scoring");
  checkout::GamePlay* play = beneath.Checkout();
  if (gm == nullptr || play == nullptr) return;  // nothing to score: keep the saved progress

  stars = StarsFor(play->timeTaken);
  for (int i = 0; i < stars && i < static_cast<int>(goldStars.size()); ++i)
    SetActive(goldStars[i], true);
  for (const engine::ObjectRef& slot : greyStars) SetActive(slot, true);

  if (engine::Text* text = coinsEarned.get()) text->text = std::to_string(play->total);
  gm->CloseLevel(play->level, stars, play->total);
  StartRoutine("Shimmer", Shimmer());
}

engine::Routine LevelComplete::Shimmer() {
  co_await engine::WaitSeconds{3.5};
  SetActive(shimmer, true);
  SetActive(shimmer2, true);
  core::PlayOneShot(&core::SoundManager::shimmer);
  co_await engine::WaitSeconds{1.75};
  core::PlayOneShot(&core::SoundManager::goodjob);
}

void LevelComplete::Ding() {
  core::PlayOneShot(&core::SoundManager::bell);
}

void LevelComplete::LeaveLevel() {
  SetLightbulb(true);
  checkout::OrderController::ClearList();
  core::PlayOneShot(&core::SoundManager::button_Click);
  if (core::MenuManager* menus = core::MenuManager::Instance()) {
    menus->PopMenu();
    menus->PopMenu();
  }
}

void LevelComplete::ReplayButtonCallBack() {
  LeaveLevel();
  core::GameManager* gm = core::GameManager::Instance();
  core::MenuManager* menus = core::MenuManager::Instance();
  if (!TT_CHECK(gm != nullptr && menus != nullptr)) return;
  PushLevelStart(*gm, *menus);
}

void LevelComplete::NextLevelButtonCallBack() {
  LeaveLevel();
  core::GameManager* gm = core::GameManager::Instance();
  core::MenuManager* menus = core::MenuManager::Instance();
  if (!TT_CHECK(gm != nullptr && menus != nullptr)) return;
  // The player picks the next level on the level selection, which shows it open now.
  gm->currentLevel += 1;
  menus->PushMenu(core::GameState::LevelSelection);
}

void LevelComplete::HomeButtonCallBack() {
  LeaveLevel();
  if (core::SoundManager* sound = core::SoundManager::Instance())
    sound->Play_BGM(sound->mainMenuBGM);
  if (core::MenuManager* menus = core::MenuManager::Instance())
    menus->PushMenu(core::GameState::MainMenu);
}

void LevelComplete::FreeCoinsButtonCallBack() {
  core::PlayOneShot(&core::SoundManager::button_Click);
  AfterAdDelay(*this, "AdsDelaysssCallbackReward", 0.15f, ShowRewardedAdForCoins);
}

void LevelComplete::RewardedVideoComplete() {
  scene().log.Error("LevelComplete RewardedVideoComplete");
  if (core::GameManager* gm = core::GameManager::Instance()) gm->Reward();
}

}  // namespace screens
