#include "core/play_screen.h"

#include <string>

#include "core/check.h"
#include "core/empty_stock_look.h"
#include "core/game_manager.h"
#include "core/menu_manager.h"
#include "core/object_switches.h"
#include "core/sound_manager.h"
#include "core/step_prompt.h"
#include "core/voice_lines.h"
#include "engine/scene.h"

namespace core {

namespace {

constexpr float kCandyGain = 0.5f;

}  // namespace

void PlayScreen::TakeLevel(int row) {
  level_ = row;
  if (GameManager* gm = managers.game.get()) {
    levelRules = gm->LevelAt(row);
  } else {
    scene().log.Error("TakeLevel: no game manager to read row " + std::to_string(row));
    levelRules = progress::Level{};
  }
  TakeRules(levelRules);
}

void PlayScreen::TakeRules(const progress::Level& rules) {
  levelRules = rules;
  tutorial_ = levelRules.tutorial ? 1 : 0;
  noOfCustomers_ = levelRules.customers;
  customers_ = noOfCustomers_;
}

void PlayScreen::UpdateHUD() {
  GameManager* gm = managers.game.get();
  if (!TT_CHECK(gm != nullptr)) return;
  SetText(uiCoinsText, gm->coins);
  SetText(uiCustomerCountText, noOfCustomers_);
  SetText(uiCandyCountText, gm->candies);
  SetText(uiIcecreamCountText, gm->icecreams);
  SetText(uiBagCountText, gm->bags);
  ShowEmptyStock(candyButton, gm->candies <= 0);
  ShowEmptyStock(icecreamButton, gm->icecreams <= 0);
}

void PlayScreen::RunTimer(bool fromFull) {
  SetActive(timer, true);
  if (fromFull)
    if (engine::Image* bar = timerBar.get()) bar->SetFillAmount(1);
  isPlaying = false;
  // One run at a time: a second start must not make the bar drain twice as fast.
  StopRoutines("Timer");
  StartRoutine("Timer", Timer());
}

void PlayScreen::StartTimerAgain() {
  RunTimer(false);
}

engine::Routine PlayScreen::Timer() {
  co_await engine::WaitSeconds{0.5};
  while (true) {
    co_await engine::WaitSeconds{1};
    engine::Image* bar = timerBar.get();
    if (bar == nullptr) {
      scene().log.Error("Timer: no timer bar");
      StopRoutines("Timer");
      co_return;
    }
    // The bar is a 32-bit float losing the 32-bit share of one tick: the rounding decides on
    // which tick the alarm sounds and whether a last tick is needed to reach 0.
    // A grown-up may slow the customers' time down: the bar runs down over two or four times
    // the seconds, and the stars, from the share left, come out the same for the same pace.
    const GameManager* gm = managers.game.get();
    const int ticks = levelRules.waitTime * (gm != nullptr ? gm->TimeFactor() : 1);
    const float step = ticks > 0 ? 1.0f / static_cast<float>(ticks) : 1.0f;
    bar->SetFillAmount(bar->fillAmount() - step);
    const float fill = bar->fillAmount();
    if (fill < kAlarmFill && !isPlaying) {
      isPlaying = true;
      if (SoundManager* sound = managers.sound.get()) sound->Play_Loop(sound->clock);
      if (GameManager* gm = managers.game.get()) {
        if (gm->candies > 0) {
          SwitchScaleTween(candyButton, true);
          if (Tutorial()) SetActive(tutCandy, true);
        }
        if (gm->icecreams > 0) {
          SwitchScaleTween(icecreamButton, true);
          if (Tutorial()) SetActive(tutIcecream, true);
        }
      }
    }
    if (fill == 0.0f) {
      SetActive(timer, false);
      if (StepPrompt* prompts = PromptsOf(this)) prompts->End();
      SayLine(scene().voice, Line::TimesUp);
      managers.PushMenu(GameState::SaveMePopup);
      StopRoutines("Timer");
      co_return;
    }
  }
}

void PlayScreen::StopTimer() {
  if (SoundManager* sound = managers.sound.get()) sound->StopLoop();
  const float fill = timerBar ? timerBar->fillAmount() : 0.0f;
  if (customers_ > 0) timeTaken += fill * 100.0f / static_cast<float>(customers_);
  SetActive(timer, false);
  StopRoutines("Timer");
}

bool PlayScreen::UseCandy() {
  GameManager* gm = managers.game.get();
  if (gm == nullptr || gm->candies <= 0 || !IsActive(timer)) return false;
  if (SoundManager* sound = managers.sound.get()) {
    sound->StopLoop();
    sound->Play_OneShot(sound->candy);
  }
  SwitchScaleTween(icecreamButton, false);
  SetActive(starBurst, true);
  gm->UseCandy();
  if (Tutorial()) SetActive(tutCandy, false);
  if (engine::Image* bar = timerBar.get()) {
    const float fill = bar->fillAmount();
    bar->SetFillAmount(fill < kCandyGain ? fill + kCandyGain : 1.0f);
  }
  UpdateHUD();
  return true;
}

bool PlayScreen::UseIcecream(CandyPointer order) {
  GameManager* gm = managers.game.get();
  if (gm == nullptr || gm->icecreams <= 0 || !IsActive(timer)) return false;
  if (SoundManager* sound = managers.sound.get()) {
    sound->StopLoop();
    sound->Play_OneShot(sound->icecream);
  }
  SwitchScaleTween(candyButton, false);
  SetActive(starBurst, true);
  if (order == CandyPointer::HiddenBeforeTheCount && Tutorial()) SetActive(tutCandy, false);
  gm->UseIcecream();
  if (order == CandyPointer::HiddenAfterTheCount && Tutorial()) SetActive(tutCandy, false);
  if (engine::Image* bar = timerBar.get()) bar->SetFillAmount(1.0f);
  UpdateHUD();
  return true;
}

void PlayScreen::PausePlay(GameState state, bool click) {
  if (GameManager* gm = managers.game.get()) SetActive(gm->lightbulb, false);
  if (click) managers.PlayOneShot(&SoundManager::button_Click);
  managers.PushMenu(state);
  scene().SetTimeScale(0);
}

void PlayScreen::PauseButtonCallBack() {
  PausePlay(GameState::Pause);
  managers.ShowInterstitialAd();
}

void PlayScreen::PauseForBackground() {
  PausePlay(GameState::Pause, false);
}

void PlayScreen::SettingsButtonCallBack() {
  PausePlay(GameState::Settings);
}

void PlayScreen::OnDisable() {
  if (SoundManager* sound = managers.sound.get()) sound->StopLoop();
}

}  // namespace core
