#include "checkout/order_dragable.h"

#include <string>

#include "checkout/customer.h"
#include "checkout/game_play.h"
#include "checkout/order_controller.h"
#include "core/object_switches.h"
#include "core/sound_manager.h"
#include "core/step_prompt.h"
#include "engine/animation.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/ui/text.h"
#include "motion/tween.h"

namespace checkout {

namespace {

using core::SetActive;
using core::SwitchScaleTween;

const char* const kBag = "Bag";
const char* const kWallet = "wallet";
const char* const kReceipt = "reciept";

}  // namespace

void OrderDragable::Start() {
  if (engine::GameObject* canvas = scene().FindWithTag("Canvas"))
    myCanvas = canvas->GetComponent<engine::Canvas>();
}

void OrderDragable::OnDragBegin(const engine::PointerEvent&) {
  startPosition = gameObject().localPosition;
  managers.PlayOneShot(&core::SoundManager::currency2);
  SwitchScaleTween(&gameObject(), false);
  GamePlay* play = gamePlay.get();
  if (play == nullptr || !play->Tutorial()) return;
  if (gameObject().name == kReceipt) {
    SetActive(play->tutReceipt, false);
  } else {
    SetActive(play->tutItem, false);
    SetActive(play->tutNumbers, false);
  }
}

void OrderDragable::OnDragMove(const engine::PointerEvent& ev) {
  engine::Vec2 world = ev.canvas;
  if (engine::Canvas* canvas = myCanvas.get()) {
    pos = canvas->ScreenToLocal(ev.screen);
    world = canvas->LocalToWorld(pos);
  }
  gameObject().SetPosition({world.x, world.y, 0});
}

void OrderDragable::OnDragEnd(const engine::PointerEvent&) {
  LetGo();
}

void OrderDragable::LetGo() {
  // A piece that was taken (bagged, handed over) has gone out of play with its contact.
  if (!gameObject().activeInHierarchy()) return;
  gameObject().localPosition = startPosition;
  SwitchScaleTween(&gameObject(), true);
  if (GamePlay* play = gamePlay.get()) play->WrongDrop();
}

engine::GameObject* OrderDragable::DropTarget() const {
  GamePlay* play = gamePlay.get();
  if (play == nullptr) return nullptr;
  if (gameObject().name != kReceipt) return play->shopingBag.get();
  Customer* customer = play->customerQueue.get();
  if (customer == nullptr) return nullptr;
  const int number = customer->CustomerNumber();
  if (number < 0 || number >= static_cast<int>(customer->wallet.size())) return nullptr;
  return customer->wallet[number].get();
}

void OrderDragable::OnTap(const engine::PointerEvent& ev) {
  // What else a tap on the item does (its price said again) it still does.
  for (const auto& c : gameObject().components())
    if (c.get() != this && c->WantsTap() && c->IsActiveAndEnabled()) c->OnTap(ev);
  if (carry.Lifted()) return;
  // Lifted as a drag begins: its place kept, its sound, the tutorial's hand put away.
  OnDragBegin(ev);
  carry.Lift(gameObject());
  scene().HoldTaps(*this);
}

bool OrderDragable::OnHeldTap(const engine::PointerEvent& ev) {
  scene().ReleaseTaps(*this);
  carry.Lower(gameObject());
  // Into the bag or onto the customer's wallet, or back where it lay.
  return carry.SecondTap(*this, DropTarget(), ev.canvas, [this] { LetGo(); });
}

void OrderDragable::OnHoldCancelled() {
  carry.Lower(gameObject());
  gameObject().localPosition = startPosition;
  SwitchScaleTween(&gameObject(), true);
}

void OrderDragable::OnTriggerEnter(engine::GameObject& other) {
  if (other.name == kBag) IntoBag(other);
  if (other.name == kWallet && gameObject().name == kReceipt) OntoWallet(other);
}

void OrderDragable::IntoBag(engine::GameObject& bag) {
  GamePlay* play = gamePlay.get();
  if (play != nullptr) SetActive(play->poof, true);
  managers.PlayOneShot(&core::SoundManager::poof);
  if (Customer* customer = play != nullptr ? play->customerQueue.get() : nullptr)
    customer->ItemBagged();
  SwitchScaleTween(&gameObject(), false);
  SetEnabled(false);
  gameObject().SetActive(false);
  gameObject().localPosition = {0, 0, 0};
  SwitchScaleTween(&bag, false);
  if (core::StepPrompt* prompts = core::PromptsOf(play)) prompts->End();
  if (OrderController* controller = play != nullptr ? play->Orders() : nullptr)
    controller->PrepareOrder();
}

void OrderDragable::OntoWallet(engine::GameObject& wallet) {
  GamePlay* play = gamePlay.get();
  if (play != nullptr) SetActive(play->starBurst3, true);
  SwitchScaleTween(&gameObject(), false);
  SwitchScaleTween(&wallet, false);
  gameObject().SetActive(false);
  wallet.SetActive(false);
  if (play != nullptr) SetActive(play->cashMachineOpen, false);
  if (core::StepPrompt* prompts = core::PromptsOf(play)) prompts->End();
  if (OrderController* controller = play != nullptr ? play->Orders() : nullptr)
    controller->ReceiptHandedOver();

  if (Customer* customer = play != nullptr ? play->customerQueue.get() : nullptr) {
    const int number = customer->CustomerNumber();
    engine::Animation* walker = nullptr;
    if (number >= 0 && number < static_cast<int>(customer->customers.size()))
      walker = customer->customers[number].get();
    if (walker != nullptr) walker->Stop();
    if (engine::GameObject* figure = customer->gameObject().Child(number)) {
      auto moves = figure->GetComponents<motion::MoveTween>();
      if (moves.size() > 1) moves[1]->PlayForward();
    }
    if (walker != nullptr) {
      walker->Play("Walk");
      walker->gameObject().localEuler = {0, 90, 0};
    }
  }
  if (play != nullptr) {
    if (engine::Text* money = play->moneyOnMachine.get()) money->text = "";
    play->StopTimer();
  }
}

void OrderDragable::OnTriggerExit(engine::GameObject& other) {
  GamePlay* play = gamePlay.get();
  if (play == nullptr) return;
  if (other.name == kBag) play->ResetPoofEffect();
  if (other.name == kWallet && gameObject().name == kReceipt) play->ResetStars();
}

}  // namespace checkout
