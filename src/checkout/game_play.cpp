#include "checkout/game_play.h"

#include <algorithm>
#include <string>

#include "checkout/calculator.h"
#include "checkout/customer.h"
#include "checkout/order_controller.h"
#include "core/game_manager.h"
#include "core/instance.h"
#include "core/menu_manager.h"
#include "core/sound_manager.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "motion/tween.h"
#include "progress/game_stats.h"
#include "services/ad_service.h"

namespace checkout {

namespace {

engine::Handle<GamePlay> gInstance;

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

void SwitchButton(const engine::ObjectRef& object, bool on) {
  if (engine::GameObject* o = object.get())
    if (auto* button = o->GetComponent<engine::Button>()) button->SetEnabled(on);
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

}  // namespace

GamePlay* GamePlay::Instance() {
  return core::FindInstance(gInstance);
}

void GamePlay::Start() {
  if (!background.empty()) SetActive(background[0], true);
  isPlaying = false;
  core::GameManager* gm = core::GameManager::Instance();
  const int category = gm != nullptr ? gm->currentCategory : 1;
  // In the till half of a shopping level the shop's music goes on.
  if (category == 1)
    if (core::SoundManager* sound = Sound()) sound->Play_BGM(sound->gamePlayBGM);
  level = gm != nullptr ? gm->currentLevel : 0;
  tutorial = (level < 6 || (level >= 60 && level <= 64)) ? 1 : 0;
  GetLevelDetails();
  if (!orderControllers.empty()) {
    if (OrderController* controller = orderControllers[0].get()) {
      controller->gameObject().SetActive(true);
      OrderController::SetInstance(controller);
    }
  }
  UpdateHUD();
  UpdateMachineStatus();
  if (category == 2) Play();
}

void GamePlay::Update() {
  UpdateHUD();
}

void GamePlay::GetLevelDetails() {
  using progress::GameStats;
  noOfItems = GameStats::Row(GameStats::customerItemCount, level);
  customerTime = GameStats::Row(GameStats::customerTime, level);
  noOfCustomers = GameStats::Row(GameStats::customerCount, level);
  itemPriceHigh = GameStats::Row(GameStats::priceHigh, level);
  itemPriceLow = GameStats::Row(GameStats::priceLow, level);
  customers = noOfCustomers;
}

void GamePlay::Play() {
  if (Customer* queue = Customer::Instance()) {
    queue->SendCustomer();
  } else {
    scene().log.Error("Play: the till has no customer queue");
  }
}

void GamePlay::UpdateHUD() {
  core::GameManager* gm = core::GameManager::Instance();
  if (gm == nullptr) return;
  ShowNumber(uiCoinsText, gm->coins);
  ShowNumber(uiCustomerCountText, noOfCustomers);
  ShowNumber(uiCandyCountText, gm->candies);
  ShowNumber(uiIcecreamCountText, gm->icecreams);
  ShowNumber(uiBagCountText, gm->bags);
}

void GamePlay::UpdateMachineStatus() {
  core::GameManager* gm = core::GameManager::Instance();
  if (gm == nullptr) return;
  if (gm->cardReader == 1) {
    SetActive(cardLock, false);
    SetActive(cardMachine, true);
  }
  if (gm->barcodeReader == 1) {
    SetActive(scannerLock, false);
    SetActive(barcodeReader, true);
    // Prices are scanned from now on: the keys that key them stop answering.
    const int keys = std::min<int>(12, static_cast<int>(completeSetOfCalculatorButton.size()));
    for (int i = 0; i < keys; ++i)
      if (engine::Button* key = completeSetOfCalculatorButton[i].get()) key->SetEnabled(false);
  }
}

void GamePlay::StartTimer() {
  SetActive(timer, true);
  if (engine::Image* bar = timerBar.get()) bar->SetFillAmount(1);
  isPlaying = false;
  // One run at a time: a second start must not make the bar drain twice as fast.
  StopRoutines("Timer");
  StartRoutine("Timer", Timer());
}

void GamePlay::StartTimerAgain() {
  SetActive(timer, true);
  isPlaying = false;
  StopRoutines("Timer");
  StartRoutine("Timer", Timer());
}

engine::Routine GamePlay::Timer() {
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

void GamePlay::StopTimer() {
  if (core::SoundManager* sound = Sound()) sound->StopLoop();
  const float fill = timerBar ? timerBar->fillAmount() : 0.0f;
  if (customers > 0) timeTaken += fill * 100.0f / static_cast<float>(customers);
  SetActive(timer, false);
  StopRoutines("Timer");
}

void GamePlay::Candy() {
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

void GamePlay::Icecream() {
  core::GameManager* gm = core::GameManager::Instance();
  if (gm == nullptr || gm->icecreams <= 0 || !IsActive(timer)) return;
  if (core::SoundManager* sound = Sound()) {
    sound->StopLoop();
    sound->Play_OneShot(sound->icecream);
  }
  SwitchScaleTween(candyButton, false);
  SetActive(starBurst, true);
  gm->icecreams -= 1;
  if (tutorial == 1) SetActive(tutCandy, false);
  if (engine::Image* bar = timerBar.get()) bar->SetFillAmount(1.0f);
  UpdateHUD();
  StartRoutine("ResetStarBurst", ResetStarBurst());
}

void GamePlay::OrderMoveable() {
  if (!shopingBagTransition) {
    shopingBagTransition = true;
    if (core::SoundManager* sound = Sound()) sound->Play_OneShot(sound->paperBagSound);
    if (engine::GameObject* bag = shopingBag.get())
      if (auto* move = bag->GetComponent<motion::MoveTween>()) move->PlayForward();
    SwitchScaleTween(shopingBag, true);
    if (tutorial == 1) SetActive(tutItem, true);
  }
  if (OrderController* controller = OrderController::instance.get())
    controller->OrderDragableActive();
}

void GamePlay::ReceiveMoney() {
  if (tutorial == 1) SetActive(tutTotal, false);
  StartRoutine("TutCurrency", TutCurrency());
  if (core::SoundManager* sound = Sound()) sound->Play_OneShot(sound->cashRegister);
  if (Customer* queue = Customer::Instance()) queue->ShowWallet();
  if (engine::GameObject* bag = shopingBag.get())
    if (auto* move = bag->GetComponent<motion::MoveTween>()) move->PlayReverse();
  shopingBagTransition = false;
  SwitchButton(totalButton, false);
  SwitchScaleTween(totalButton, false);
  SwitchButton(addButton, false);
}

engine::Routine GamePlay::TutCurrency() {
  co_await engine::WaitSeconds{2};
  if (IsActive(cardMachine)) {
    SwitchScaleTween(cardMachineClosed, true);
    if (tutorial == 1) SetActive(tutCard, true);
  } else {
    SetActive(cashMachineOpen, true);
    SwitchScaleTween(cashMachineOpen, true);
    if (tutorial == 1) SetActive(tutCash, true);
  }
  StopRoutines("TutCurrency");
}

void GamePlay::Reset() {
  SetActive(drawer, false);
  if (engine::GameObject* calc = calculator.get())
    if (auto* machine = calc->GetComponent<Calculator>()) machine->ResetMachine();
}

void GamePlay::PausePlay(core::GameState state) {
  if (core::GameManager* gm = core::GameManager::Instance()) SetActive(gm->lightbulb, false);
  core::PlayOneShot(&core::SoundManager::button_Click);
  PushMenu(state);
  scene().SetTimeScale(0);
}

void GamePlay::PauseButtonCallBack() {
  PausePlay(core::GameState::Pause);
  services::AdService::Instance().ShowInterstitialAd();
}

void GamePlay::SettingsButtonCallBack() {
  PausePlay(core::GameState::Settings);
}

void GamePlay::ScannerLockClicked() {
  PushMenu(core::GameState::ScannerLock);
}

void GamePlay::CardReaderLockClicked() {
  PushMenu(core::GameState::CardLock);
}

void GamePlay::ResetStars() {
  StartRoutine("ResetStarBurst", ResetStarBurst());
}

engine::Routine GamePlay::ResetStarBurst() {
  co_await engine::WaitSeconds{0.75};
  SetActive(starBurst, false);
  SetActive(starBurst2, false);
  SetActive(starBurst3, false);
  StopRoutines("ResetStarBurst");
}

void GamePlay::ResetPoofEffect() {
  StartRoutine("ResetPoof", ResetPoof());
}

engine::Routine GamePlay::ResetPoof() {
  co_await engine::WaitSeconds{1};
  SetActive(poof, false);
  StopRoutines("ResetPoof");
}

}  // namespace checkout
