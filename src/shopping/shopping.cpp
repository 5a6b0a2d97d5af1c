#include "shopping/shopping.h"

#include <string>

#include "checkout/order_controller.h"
#include "core/game_manager.h"
#include "core/instance.h"
#include "core/menu_manager.h"
#include "core/sound_manager.h"
#include "engine/scene.h"
#include "motion/tween.h"
#include "progress/game_stats.h"
#include "services/ad_service.h"
#include "shopping/customer_shopping.h"

namespace shopping {

int Shopping::n = 0;

namespace {

engine::Handle<Shopping> gInstance;

// Below this share of the bar the clock ticks and the power-ups light up.
constexpr float kAlarmFill = 0.3f;
constexpr float kCandyGain = 0.5f;

void SetActive(const engine::ObjectRef& object, bool active) {
  if (engine::GameObject* o = object.get()) o->SetActive(active);
}

bool IsActive(const engine::ObjectRef& object) {
  engine::GameObject* o = object.get();
  return o != nullptr && o->activeInHierarchy();
}

void SwitchScaleTween(const engine::ObjectRef& object, bool on) {
  if (engine::GameObject* o = object.get())
    if (auto* tween = o->GetComponent<motion::ScaleTween>()) tween->SetEnabled(on);
}

void ShowNumber(const engine::Handle<engine::Text>& label, int value) {
  if (engine::Text* t = label.get()) t->text = std::to_string(value);
}

void PushMenu(core::GameState state) {
  if (core::MenuManager* menus = core::MenuManager::Instance()) menus->PushMenu(state);
}

core::SoundManager* Sound() {
  return core::SoundManager::Instance();
}

checkout::OrderController* CurrentList() {
  return checkout::OrderController::instance.get();
}

}  // namespace

Shopping* Shopping::Instance() {
  return core::FindInstance(gInstance);
}

CustomerShopping* Shopping::Shopper(int number) const {
  if (number < 0 || number >= static_cast<int>(customer.size())) return nullptr;
  return customer[number].get();
}

engine::Animation* Shopping::Walker(int number) const {
  if (number < 0 || number >= static_cast<int>(customerAnimation.size())) return nullptr;
  return customerAnimation[number].get();
}

void Shopping::Start() {
  isPlaying = false;
  core::GameManager* gm = core::GameManager::Instance();
  level = gm != nullptr ? gm->currentLevel : 0;
  tutorial = (level < 6 || (level >= 60 && level <= 64)) ? 1 : 0;
  using progress::GameStats;
  noOfItems = GameStats::Row(GameStats::customerItemCount, level);
  customerTime = GameStats::Row(GameStats::customerTime, level);
  noOfCustomers = GameStats::Row(GameStats::customerCount, level);
  customers = noOfCustomers;
  UpdateHUD();
  if (core::SoundManager* sound = Sound()) sound->Play_BGM(sound->gamePlayBGM);
  if (!background.empty()) SetActive(background[0], true);
  if (!orderControllers.empty()) {
    if (checkout::OrderController* controller = orderControllers[0].get()) {
      controller->gameObject().SetActive(true);
      checkout::OrderController::SetInstance(controller);
    }
  }
  n = 0;
}

void Shopping::Play() {
  StartRoutine("Wait", Wait());
}

engine::Routine Shopping::Wait() {
  co_await engine::WaitSeconds{1};
  SelectCustomer();
  StopRoutines("Wait");
}

void Shopping::UpdateHUD() {
  core::GameManager* gm = core::GameManager::Instance();
  if (gm == nullptr) return;
  ShowNumber(uiCoinsText, gm->coins);
  ShowNumber(uiCustomerCountText, noOfCustomers);
  ShowNumber(uiCandyCountText, gm->candies);
  ShowNumber(uiIcecreamCountText, gm->icecreams);
  ShowNumber(uiBagCountText, gm->bags);
}

void Shopping::SelectCustomer() {
  positionIndex = 0;
  CustomerNumber = n;
  itemCounter = noOfItems;
  CustomerShopping* shopper = Shopper(CustomerNumber);
  if (shopper == nullptr) {
    scene().log.Error("SelectCustomer: the shop has no customer " + std::to_string(CustomerNumber));
    return;
  }
  shopper->gameObject().SetActive(true);
  if (engine::Animation* walk = Walker(CustomerNumber)) walk->Play("Push");
  if (core::SoundManager* sound = Sound()) sound->Play_Loop(sound->footstep);
}

void Shopping::CustomerStandOnCounter() {
  scene().log.Info("Customer Stand");
  if (core::SoundManager* sound = Sound()) sound->StopLoop();
  if (engine::Animation* walk = Walker(CustomerNumber)) {
    walk->Stop();
    walk->Play("Idle");
  }
  if (checkout::OrderController* list = CurrentList()) {
    list->PrepareItems(noOfItems);
  } else {
    scene().log.Error("CustomerStandOnCounter: no order controller");
  }
  StartTimer();
}

void Shopping::MoveToCart(engine::GameObject& item) {
  if (CustomerShopping* shopper = Shopper(CustomerNumber)) {
    shopper->SetItemPosition(item, positionIndex);
  } else {
    scene().log.Error("MoveToCart: the shop has no customer " + std::to_string(CustomerNumber));
  }
  positionIndex += 1;
}

void Shopping::OrderComplete() {
  engine::Animation* walk = Walker(CustomerNumber);
  if (walk != nullptr) walk->Stop();
  if (CustomerShopping* shopper = Shopper(CustomerNumber)) {
    auto moves = shopper->gameObject().GetComponents<motion::MoveTween>();
    if (moves.size() >= 2) {
      moves[1]->PlayForward();
    } else {
      scene().log.Error("OrderComplete: customer " + std::to_string(CustomerNumber) +
                        " has no way out");
    }
  }
  if (walk != nullptr) walk->Play("Push");
  StopTimer();
}

void Shopping::NextCustomerAppear() {
  if (CustomerShopping* shopper = Shopper(CustomerNumber)) shopper->gameObject().SetActive(false);
  if (checkout::OrderController* list = CurrentList()) list->ResetItems();
  noOfCustomers -= 1;
  UpdateHUD();
  if (noOfCustomers <= 0) {
    // The till takes the level over and rings up what the customers picked.
    PushMenu(core::GameState::GamePlay);
    return;
  }
  n += 1;
  SelectCustomer();
}

void Shopping::StartTimer() {
  scene().log.Info("start");
  SetActive(timer, true);
  if (engine::Image* bar = timerBar.get()) bar->SetFillAmount(1);
  isPlaying = false;
  // One run at a time: a second start must not make the bar drain twice as fast.
  StopRoutines("Timer");
  StartRoutine("Timer", Timer());
}

void Shopping::StartTimerAgain() {
  SetActive(timer, true);
  isPlaying = false;
  StopRoutines("Timer");
  StartRoutine("Timer", Timer());
}

engine::Routine Shopping::Timer() {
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
    const float step = customerTime > 0 ? 1.0f / static_cast<float>(customerTime) : 1.0f;
    bar->SetFillAmount(bar->fillAmount() - step);
    const float fill = bar->fillAmount();
    if (fill < kAlarmFill && !isPlaying) {
      isPlaying = true;
      if (core::SoundManager* sound = Sound()) sound->Play_Loop(sound->clock);
      if (core::GameManager* gm = core::GameManager::Instance()) {
        if (gm->candies > 0) {
          SwitchScaleTween(candyButton, true);
          if (tutorial == 1) SetActive(tutCandy, true);
        }
        if (gm->icecreams > 0) {
          SwitchScaleTween(icecreamButton, true);
          if (tutorial == 1) SetActive(tutIcecream, true);
        }
      }
    }
    if (fill == 0.0f) {
      SetActive(timer, false);
      PushMenu(core::GameState::SaveMePopup);
      StopRoutines("Timer");
      co_return;
    }
  }
}

void Shopping::StopTimer() {
  if (core::SoundManager* sound = Sound()) sound->StopLoop();
  const float fill = timerBar ? timerBar->fillAmount() : 0.0f;
  if (customers > 0) timeTaken += fill * 100.0f / static_cast<float>(customers);
  SetActive(timer, false);
  StopRoutines("Timer");
}

void Shopping::Candy() {
  core::GameManager* gm = core::GameManager::Instance();
  if (gm == nullptr || gm->candies <= 0 || !IsActive(timer)) return;
  if (core::SoundManager* sound = Sound()) {
    sound->StopLoop();
    sound->Play_OneShot(sound->candy);
  }
  SwitchScaleTween(icecreamButton, false);
  SetActive(starBurst, true);
  gm->candies -= 1;
  if (tutorial == 1) SetActive(tutCandy, false);
  if (engine::Image* bar = timerBar.get()) {
    const float fill = bar->fillAmount();
    bar->SetFillAmount(fill < kCandyGain ? fill + kCandyGain : 1.0f);
  }
  UpdateHUD();
  StartRoutine("ResetStarBurst", ResetStarBurst());
}

void Shopping::Icecream() {
  core::GameManager* gm = core::GameManager::Instance();
  if (gm == nullptr || gm->icecreams <= 0 || !IsActive(timer)) return;
  if (core::SoundManager* sound = Sound()) {
    sound->StopLoop();
    sound->Play_OneShot(sound->icecream);
  }
  SwitchScaleTween(candyButton, false);
  SetActive(starBurst, true);
  if (tutorial == 1) SetActive(tutCandy, false);
  gm->icecreams -= 1;
  if (engine::Image* bar = timerBar.get()) bar->SetFillAmount(1.0f);
  UpdateHUD();
  StartRoutine("ResetStarBurst", ResetStarBurst());
}

void Shopping::PausePlay(core::GameState state) {
  if (core::GameManager* gm = core::GameManager::Instance()) SetActive(gm->lightbulb, false);
  core::PlayOneShot(&core::SoundManager::button_Click);
  PushMenu(state);
  scene().SetTimeScale(0);
}

void Shopping::PauseButtonCallBack() {
  PausePlay(core::GameState::Pause);
  services::AdService::Instance().ShowInterstitialAd();
}

void Shopping::SettingsButtonCallBack() {
  PausePlay(core::GameState::Settings);
}

void Shopping::ResetPoofEffect() {
  StartRoutine("ResetPoof", ResetPoof());
}

engine::Routine Shopping::ResetPoof() {
  co_await engine::WaitSeconds{0.5};
  SetActive(poof, false);
  StopRoutines("ResetPoof");
}

void Shopping::ResetStars() {
  StartRoutine("ResetStarBurst", ResetStarBurst());
}

engine::Routine Shopping::ResetStarBurst() {
  co_await engine::WaitSeconds{0.75};
  SetActive(starBurst, false);
  StopRoutines("ResetStarBurst");
}

void Shopping::ItemClick(int) {}

}  // namespace shopping
