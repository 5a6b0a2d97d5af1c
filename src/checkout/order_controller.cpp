#include "checkout/order_controller.h"

#include <algorithm>
#include <string>

#include "checkout/calculator.h"
#include "checkout/customer.h"
#include "checkout/game_play.h"
#include "checkout/money_text.h"
#include "checkout/order_dragable.h"
#include "core/game_manager.h"
#include "core/object_switches.h"
#include "core/say_on_tap.h"
#include "core/sound_manager.h"
#include "core/step_prompt.h"
#include "core/voice_lines.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "motion/tween.h"

namespace checkout {

namespace {

using core::SetActive;
using core::SwitchScaleTween;

engine::GameObject* At(const std::vector<engine::ObjectRef>& list, int index) {
  if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
  return list[index].get();
}

}  // namespace

void OrderController::SetInstance(OrderController* controller) {
  core::WantedList::SetCurrent(controller);
}

OrderController* OrderController::Current() {
  // Every wanted list in the game is an order controller; the shared handle only hides that
  // from the shop.
  return static_cast<OrderController*>(core::WantedList::current.get());
}

void OrderController::Start() {
  orderActive_ = 0;
  orderNo = 0;
}

void OrderController::PrepareOrder() {
  scene().log.Info("order");
  GamePlay* play = gamePlay.get();
  Customer* customer = play != nullptr ? play->customerQueue.get() : nullptr;
  if (customer != nullptr && customer->ItemsLeft() <= 0) {
    customer->OrderComplete();
    return;
  }
  if (play == nullptr) {
    scene().log.Error("order: no checkout screen");
    return;
  }
  if (engine::GameObject* add = play->addButton.get())
    if (auto* button = add->GetComponent<engine::Button>()) button->SetEnabled(true);

  orderPrice_ = scene().random.Range(play->levelRules.priceLow, play->levelRules.priceHigh);
  orderActive_ = ChooseItemNumber();

  engine::GameObject* item = gameObject().Child(orderActive_);
  if (item == nullptr) {
    scene().log.Error("order: no item " + std::to_string(orderActive_));
    return;
  }
  item->SetActive(true);
  managers.PlayOneShot(&core::SoundManager::conveyorBelt);
  if (auto* move = item->GetComponent<motion::MoveTween>()) move->PlayForward();
  if (engine::GameObject* holder = item->Child(0))
    if (engine::GameObject* tag = holder->Child(0))
      if (auto* text = tag->GetComponent<engine::Text>()) text->text = PriceTagText(orderPrice_);
  if (auto* say = item->GetComponent<core::SayOnTap>()) say->PriceTagged(orderPrice_);

  engine::GameObject* reader = play->barcodeReader.get();
  if (reader != nullptr && reader->activeInHierarchy()) {
    SwitchScaleTween(reader, true);
    if (play->Tutorial()) SetActive(play->tutBarcode, true);
  } else {
    for (const engine::ObjectRef& key : calculatorButtons) SwitchScaleTween(key.get(), true);
    StartRoutine("TutNumbers", TutNumbers());
  }

  if (engine::GameObject* calc = play->calculator.get())
    if (auto* calculator = calc->GetComponent<Calculator>())
      calculator->SetItemCostInPOS(orderPrice_);
}

int OrderController::ChooseItemNumber() {
  core::GameManager* gm = managers.game.get();
  const int category = gm != nullptr ? gm->CurrentCategory() : 1;
  if (category != 1) {
    if (orderNo >= 0 && orderNo < static_cast<int>(orderList.size())) return orderList[orderNo++];
    // The shop picked fewer items than the till has to ring up: carry on with a random
    // item rather than read past the list.
    scene().log.Error("order list has no entry " + std::to_string(orderNo));
  }
  const int old = orderActive_;
  int drawn = scene().random.Range(0, kItemCount);
  // After an item has been priced the belt's number rests at kLastOrderNumber; the ends of the
  // belt's range are then kept out.
  if (old == kLastOrderNumber) {
    if (drawn == kItemCount - 1) drawn = kItemCount - 2;
    if (drawn == 0) drawn = 1;
  }
  return drawn;
}

void OrderController::SayArrival() {
  GamePlay* play = gamePlay.get();
  if (play == nullptr) return;
  engine::GameObject* calc = play->calculator.get();
  const Calculator* calculator = calc != nullptr ? calc->GetComponent<Calculator>() : nullptr;
  // A child already keying the price hears the keys, not the price over them.
  if (calculator == nullptr || !calculator->TempCost())
    core::SayLine(scene().voice, core::Line::Price, orderPrice_);
  engine::GameObject* reader = play->barcodeReader.get();
  core::StepPrompt* prompts = core::PromptsOf(play);
  if (prompts == nullptr) return;
  // With the barcode reader the price is scanned, not keyed: no prompt to type it.
  if (reader != nullptr && reader->activeInHierarchy())
    prompts->End();
  else
    prompts->Step(core::Line::PromptKeyPrice, play->Tutorial());
}

engine::Routine OrderController::TutNumbers() {
  co_await engine::WaitSeconds{1.25};
  // The keypad's hand waits for the keypad: over an empty counter it points at nothing.
  if (GamePlay* play = gamePlay.get();
      play != nullptr && play->Tutorial() && core::IsActive(play->calculator))
    SetActive(play->tutNumbers, true);
  StopRoutines("TutNumbers");
}

void OrderController::OrderAtFinalPosition() {
  if (core::SoundManager* sound = managers.sound.get()) sound->StopOneShot();
  SayArrival();
  if (isCalculatorIn_) return;
  isCalculatorIn_ = true;
  if (GamePlay* play = gamePlay.get()) SetActive(play->calculator, true);
}

void OrderController::OrderDragableActive() {
  if (engine::GameObject* item = gameObject().Child(orderActive_)) {
    if (auto* drag = item->GetComponent<OrderDragable>()) drag->SetEnabled(true);
    SwitchScaleTween(item, true);
  }
  orderActive_ = kLastOrderNumber;
}

void OrderController::PrepareItems(int n, bool tutorial) {
  // Every item asked for is a different one, so no customer can want more than there are.
  const int available = kItemCount - static_cast<int>(randomList_.size());
  if (n > available) {
    scene().log.Error("PrepareItems: " + std::to_string(n) + " items asked for, " +
                      std::to_string(available) + " to choose from");
    n = available;
  }
  for (int k = 0; k < n; ++k) {
    myNumber = scene().random.Range(0, kItemCount);
    scene().log.Info("PrepareItems");
    while (std::find(randomList_.begin(), randomList_.end(), myNumber) != randomList_.end())
      myNumber = scene().random.Range(0, kItemCount);
    randomList_.push_back(myNumber);
    orderList.push_back(myNumber);
  }
  scene().log.Info("Prepared");

  for (int k = 0; k < n; ++k) {
    const int i = randomList_[k];
    engine::GameObject* entry = gameObject().Child(i);
    engine::GameObject* slot = At(positions, k);
    if (entry != nullptr && slot != nullptr) {
      entry->SetPosition(slot->position());
    } else {
      scene().log.Error("PrepareItems: no wanted-list slot " + std::to_string(k));
    }
    engine::GameObject* shelf = At(items, i);
    if (shelf == nullptr) continue;
    if (auto* button = shelf->GetComponent<engine::Button>()) {
      button->SetEnabled(true);
      button->interactable = true;
    }
    if (auto* spawn = shelf->GetComponent<core::ShelfItem>()) {
      spawn->RankOnList(k);
      if (tutorial) spawn->Tutorial();
    }
  }
}

void OrderController::ResetItems() {
  for (int i : randomList_) {
    if (engine::GameObject* entry = gameObject().Child(i)) entry->SetPosition({-200, 0, 0});
    if (engine::GameObject* shelf = At(items, i))
      if (auto* spawn = shelf->GetComponent<core::ShelfItem>()) spawn->Reset();
  }
  randomList_.clear();
}

void OrderController::CheckItem(int index) {
  if (engine::GameObject* entry = gameObject().Child(index))
    if (engine::GameObject* tick = entry->Child(0)) tick->SetActive(true);
}

void OrderController::UncheckItem(int index) {
  if (engine::GameObject* entry = gameObject().Child(index))
    if (engine::GameObject* tick = entry->Child(0)) tick->SetActive(false);
}

void OrderController::ResetAll() {
  for (int i = 0; i < static_cast<int>(items.size()); ++i) {
    if (engine::GameObject* shelf = items[i].get())
      if (auto* button = shelf->GetComponent<engine::Button>()) button->interactable = true;
    if (engine::GameObject* entry = gameObject().Child(i))
      if (engine::GameObject* tick = entry->Child(0)) tick->SetActive(false);
  }
}

}  // namespace checkout
