#include "checkout/currency_dragable.h"

#include <string>

#include "checkout/customer.h"
#include "checkout/game_play.h"
#include "checkout/order_dragable.h"
#include "core/object_switches.h"
#include "core/sound_manager.h"
#include "core/step_prompt.h"
#include "engine/scene.h"
#include "engine/ui/image.h"
#include "motion/tween.h"

namespace checkout {

namespace {

using core::SetActive;
using core::SwitchScaleTween;

constexpr float kPrintStep = 0.03125f;  // 32 steps from an empty receipt to a full one
constexpr double kPrintInterval = 0.0625;
constexpr float kBurstAbove = 60;  // the payment star, a little above the middle of its target

engine::GameObject* At(const std::vector<engine::ObjectRef>& list, int index) {
  if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
  return list[index].get();
}

int CurrentCustomer(const GamePlay* play) {
  Customer* customer = play != nullptr ? play->customerQueue.get() : nullptr;
  return customer != nullptr ? customer->CustomerNumber() : -1;
}

}  // namespace

void CurrencyDragable::Start() {
  if (engine::GameObject* canvas = scene().FindWithTag("Canvas"))
    myCanvas = canvas->GetComponent<engine::Canvas>();
}

void CurrencyDragable::OnDragBegin(const engine::PointerEvent&) {
  startPosition = gameObject().localPosition;
  managers.PlayOneShot(&core::SoundManager::currency1);
  SwitchScaleTween(&gameObject(), false);
  GamePlay* play = gamePlay.get();
  if (play == nullptr) return;
  scene().log.Info(std::to_string(play->Tutorial() ? 1 : 0));
  if (play->Tutorial()) {
    scene().log.Info("dragging in");
    SetActive(play->tutCard, false);
    SetActive(play->tutCash, false);
  }
}

void CurrencyDragable::OnDragMove(const engine::PointerEvent& ev) {
  engine::Vec2 world = ev.canvas;
  if (engine::Canvas* canvas = myCanvas.get()) {
    pos = canvas->ScreenToLocal(ev.screen);
    world = canvas->LocalToWorld(pos);
  }
  gameObject().SetPosition({world.x, world.y, 0});
}

void CurrencyDragable::OnDragEnd(const engine::PointerEvent&) {
  LetGo();
}

bool CurrencyDragable::Paid() const {
  const auto* face = gameObject().GetComponent<engine::Image>();
  return face != nullptr && !face->enabled();
}

void CurrencyDragable::LetGo() {
  gameObject().localPosition = startPosition;
  SwitchScaleTween(&gameObject(), true);
  if (!Paid())
    if (GamePlay* play = gamePlay.get()) play->WrongDrop();
}

void CurrencyDragable::OnTap(const engine::PointerEvent& ev) {
  if (carry.Lifted() || Paid()) return;
  // Lifted as a drag begins: its place kept, its sound, the tutorial's hands put away.
  OnDragBegin(ev);
  carry.Lift(gameObject());
  scene().HoldTaps(*this);
}

bool CurrencyDragable::OnHeldTap(const engine::PointerEvent& ev) {
  scene().ReleaseTaps(*this);
  carry.Lower(gameObject());
  // On the drawer or the card machine, or back where it lay.
  return carry.SecondTap(*this, itemToCollide.get(), ev.canvas, [this] { LetGo(); });
}

void CurrencyDragable::OnHoldCancelled() {
  carry.Lower(gameObject());
  gameObject().localPosition = startPosition;
  SwitchScaleTween(&gameObject(), true);
}

bool CurrencyDragable::IsTarget(const engine::GameObject& other) const {
  const engine::GameObject* target = itemToCollide.get();
  return target != nullptr && other.name == target->name;
}

void CurrencyDragable::OnTriggerEnter(engine::GameObject& other) {
  if (!IsTarget(other)) return;
  // A paid piece is hidden but still follows the finger until it is let go; taking it off the
  // drawer and back again must not pay a second time.
  auto* face = gameObject().GetComponent<engine::Image>();
  if (face != nullptr && !face->enabled()) return;
  GamePlay* play = gamePlay.get();
  Customer* customer = play != nullptr ? play->customerQueue.get() : nullptr;
  if (play == nullptr || customer == nullptr) return;

  // The star shines where the money went: on the drawer, or on the card machine.
  if (engine::GameObject* burst = play->starBurst2.get()) {
    const engine::Vec3 at = other.position();
    burst->SetPosition({at.x, at.y + kBurstAbove, 0});
  }
  SetActive(play->starBurst2, true);
  if (face != nullptr) face->SetEnabled(false);
  gameObject().localPosition = {0, -57, 0};
  customer->PieceHandedOver();
  SwitchScaleTween(play->cashMachineOpen.get(), false);
  if (core::StepPrompt* prompts = core::PromptsOf(play)) prompts->End();

  engine::GameObject* cardMachine = play->cardMachine.get();
  if (cardMachine != nullptr && cardMachine->activeInHierarchy()) {
    if (engine::GameObject* paid = cardMachine->Child(1)) paid->SetActive(true);
    SwitchScaleTween(play->cardMachineClosed.get(), false);
    managers.PlayOneShot(&core::SoundManager::beep);
    StartRoutine("Reset", Reset());
  } else {
    managers.PlayOneShot(&core::SoundManager::currency2);
  }

  if (customer->PiecesLeft() <= 0) {
    if (engine::GameObject* slip = At(play->receipt, customer->CustomerNumber()))
      slip->SetActive(true);
    StartRoutine("Print", Print());
  }
}

void CurrencyDragable::OnTriggerExit(engine::GameObject& other) {
  if (!IsTarget(other)) return;
  if (GamePlay* play = gamePlay.get()) play->ResetStars();
}

engine::Routine CurrencyDragable::Reset() {
  co_await engine::WaitSeconds{1};
  if (GamePlay* play = gamePlay.get())
    if (engine::GameObject* cardMachine = play->cardMachine.get())
      if (engine::GameObject* paid = cardMachine->Child(1)) paid->SetActive(false);
  StopRoutines("Reset");
}

engine::Routine CurrencyDragable::Print() {
  if (Customer* customer = gamePlay ? gamePlay->customerQueue.get() : nullptr)
    SwitchScaleTween(At(customer->wallet, customer->CustomerNumber()), true);
  managers.PlayOneShot(&core::SoundManager::receipt);
  while (true) {
    co_await engine::WaitSeconds{kPrintInterval};
    GamePlay* play = gamePlay.get();
    engine::GameObject* slip = play != nullptr ? At(play->receipt, CurrentCustomer(play)) : nullptr;
    engine::Image* paper = slip != nullptr ? slip->GetComponent<engine::Image>() : nullptr;
    if (paper == nullptr) {
      // Nothing to print on: stop rather than wait for a fill that can never come.
      scene().log.Error("Print: no receipt for customer " + std::to_string(CurrentCustomer(play)));
      StopRoutines("Print");
      co_return;
    }
    paper->SetFillAmount(paper->fillAmount() + kPrintStep);
    if (paper->fillAmount() == 1.0f) {
      SwitchScaleTween(slip, true);
      if (auto* drag = slip->GetComponent<OrderDragable>()) drag->SetEnabled(true);
      if (play->Tutorial()) SetActive(play->tutReceipt, true);
      if (core::StepPrompt* prompts = core::PromptsOf(play))
        prompts->Step(core::Line::PromptReceipt, play->Tutorial());
      StopRoutines("Print");
      co_return;
    }
  }
}

}  // namespace checkout
