#include "checkout/game_play.h"

#include <algorithm>
#include <string>

#include "checkout/calculator.h"
#include "checkout/customer.h"
#include "checkout/hint_coach.h"
#include "checkout/order_controller.h"
#include "core/check.h"
#include "core/game_manager.h"
#include "core/menu_manager.h"
#include "core/object_switches.h"
#include "core/saved_fields.h"
#include "core/sound_manager.h"
#include "core/step_prompt.h"
#include "core/voice_lines.h"
#include "engine/game_object.h"
#include "engine/instance.h"
#include "engine/scene.h"
#include "motion/tween.h"

namespace checkout {

namespace {

engine::Handle<GamePlay> gInstance;

using core::IsActive;
using core::SetActive;
using core::SwitchScaleTween;

using core::SwitchButton;

}  // namespace

GamePlay* GamePlay::Instance() {
  return engine::FindInstance(gInstance);
}

OrderController* GamePlay::Orders() const {
  return orderControllers.empty() ? nullptr : orderControllers[0].get();
}

void GamePlay::Start() {
  if (!background.empty()) SetActive(background[0], true);
  isPlaying = false;
  core::GameManager* gm = managers.game.get();
  const int category = gm != nullptr ? gm->CurrentCategory() : 1;
  // In the till half of a shopping level the shop's music goes on.
  if (category == 1)
    if (core::SoundManager* sound = managers.sound.get()) sound->Play_BGM(sound->gamePlayBGM);
  TakeLevel(gm != nullptr ? gm->CurrentLevel() : 0);
  if (OrderController* controller = Orders()) {
    controller->gameObject().SetActive(true);
    OrderController::SetInstance(controller);
  }
  UpdateHUD();
  UpdateMachineStatus();
  if (category == 2) Play();
}

void GamePlay::Update() {
  UpdateHUD();
}

void GamePlay::Play() {
  if (Customer* queue = customerQueue.get()) {
    queue->SendCustomer();
  } else {
    scene().log.Error("Play: the till has no customer queue");
  }
}

void GamePlay::UpdateMachineStatus() {
  core::GameManager* gm = managers.game.get();
  if (!TT_CHECK(gm != nullptr)) return;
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
      if (engine::Button* key = completeSetOfCalculatorButton[i].get()) {
        key->SetEnabled(false);
        key->interactable = false;  // and they look it
      }
  }
}

void GamePlay::StartTimer() {
  RunTimer(true);
}

void GamePlay::Candy() {
  if (UseCandy()) ResetStars();
}

void GamePlay::Icecream() {
  if (UseIcecream(CandyPointer::HiddenAfterTheCount)) ResetStars();
}

void GamePlay::OrderMoveable() {
  if (!shopingBagTransition_) {
    shopingBagTransition_ = true;
    if (core::SoundManager* sound = managers.sound.get()) sound->Play_OneShot(sound->paperBagSound);
    if (engine::GameObject* bag = shopingBag.get())
      if (auto* move = bag->GetComponent<motion::MoveTween>()) move->PlayForward();
    SwitchScaleTween(shopingBag, true);
    if (Tutorial()) SetActive(tutItem, true);
  }
  if (core::StepPrompt* prompts = core::PromptsOf(this))
    prompts->Step(core::Line::PromptBag, Tutorial());
  if (OrderController* controller = Orders()) controller->OrderDragableActive();
}

void GamePlay::AddToBill(int price) {
  coinsEarned_ = core::SaturatingAdd(coinsEarned_, price, 0, core::kMaxCount);
}

void GamePlay::CollectBill() {
  total_ = core::SaturatingAdd(total_, coinsEarned_, 0, core::kMaxCount);
  coinsEarned_ = 0;
}

void GamePlay::ReceiveMoney() {
  if (Tutorial()) SetActive(tutTotal, false);
  core::SayLine(scene().voice, core::Line::Total, coinsEarned_);
  if (core::StepPrompt* prompts = core::PromptsOf(this)) prompts->End();
  StartRoutine("TutCurrency", TutCurrency());
  if (core::SoundManager* sound = managers.sound.get()) sound->Play_OneShot(sound->cashRegister);
  if (Customer* queue = customerQueue.get()) queue->ShowWallet();
  if (engine::GameObject* bag = shopingBag.get())
    if (auto* move = bag->GetComponent<motion::MoveTween>()) move->PlayReverse();
  shopingBagTransition_ = false;
  SwitchButton(totalButton, false);
  SwitchScaleTween(totalButton, false);
  SwitchButton(addButton, false);
}

engine::Routine GamePlay::TutCurrency() {
  co_await engine::WaitSeconds{2};
  if (core::StepPrompt* prompts = core::PromptsOf(this))
    prompts->Step(IsActive(cardMachine) ? core::Line::PromptCard : core::Line::PromptCash,
                  Tutorial());
  if (IsActive(cardMachine)) {
    SwitchScaleTween(cardMachineClosed, true);
    if (Tutorial()) SetActive(tutCard, true);
  } else {
    SetActive(cashMachineOpen, true);
    SwitchScaleTween(cashMachineOpen, true);
    if (Tutorial()) SetActive(tutCash, true);
  }
  StopRoutines("TutCurrency");
}

void GamePlay::Reset() {
  SetActive(drawer, false);
  if (engine::GameObject* calc = calculator.get())
    if (auto* machine = calc->GetComponent<Calculator>()) machine->ResetMachine();
}

void GamePlay::ScannerLockClicked() {
  managers.PushMenu(core::GameState::ScannerLock);
}

void GamePlay::CardReaderLockClicked() {
  managers.PushMenu(core::GameState::CardLock);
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

void GamePlay::WrongDrop() {
  managers.PlayOneShot(&core::SoundManager::bonk);
  if (HintCoach* coach = hints.get()) coach->Missed();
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
