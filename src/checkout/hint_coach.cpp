/*
 * Picks, frame by frame, the one hand that shows the child what to do at the till. Update compares
 * a snapshot of the child's progress with the last one to run or restart an idle clock, then asks
 * for a treat hand or the step's hand, hides the others and pulses the key to press. The step
 * itself is not stored as a state: the helpers read it afresh from the customer, wallet, receipt,
 * belt and calculator. Missed is the way in from outside, and it only moves the idle clock
 * forward.
 */
#include "checkout/hint_coach.h"

#include <array>
#include <optional>
#include <utility>

#include "checkout/calculator.h"
#include "checkout/currency_dragable.h"
#include "checkout/customer.h"
#include "checkout/game_play.h"
#include "checkout/keypad_hint.h"
#include "checkout/order_controller.h"
#include "checkout/order_dragable.h"
#include "core/game_manager.h"
#include "core/menu_manager.h"
#include "core/object_switches.h"
#include "engine/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "motion/tween.h"

namespace checkout {

namespace {

using core::IsActive;

// Enabled and interactable are separate switches, and the till sets both when it turns keys off,
// so a button has to pass both tests as well as be visible through all its parents.
bool Pressable(const engine::ObjectRef& ref) {
  engine::GameObject* o = ref.get();
  if (o == nullptr || !o->activeInHierarchy()) return false;
  const auto* button = o->GetComponent<engine::Button>();
  return button != nullptr && button->enabled() && button->interactable;
}

// An object can carry several MoveTweens, as a customer's figure does for the way in and the way
// out, so each is checked. One that is switched off does not count, even if it is marked as
// playing.
bool Moving(const engine::GameObject& o) {
  for (const auto* move : o.GetComponents<motion::MoveTween>())
    if (move->enabled() && move->playing()) return true;
  return false;
}

Calculator* CalculatorOf(const GamePlay& play) {
  engine::GameObject* calc = play.calculator.get();
  return calc != nullptr ? calc->GetComponent<Calculator>() : nullptr;
}

// The payment piece the customer holds out, once its target is there to take it.
engine::GameObject* OfferedPiece(const GamePlay& play) {
  const Customer* customer = play.customerQueue.get();
  // The count is 0 until a piece comes out and again once it is handed over, which rules out
  // pieces still lying in the wallet.
  if (customer == nullptr || customer->PiecesLeft() <= 0) return nullptr;
  const int c = customer->CustomerNumber();
  if (c < 0 || c >= static_cast<int>(customer->wallet.size())) return nullptr;
  engine::GameObject* wallet = customer->wallet[c].get();
  if (wallet == nullptr || !wallet->activeInHierarchy()) return nullptr;
  // The piece held out has left the wallet's pocket for the wallet itself.
  for (const auto& child : wallet->children()) {
    const auto* money = child->GetComponent<CurrencyDragable>();
    const auto* face = child->GetComponent<engine::Image>();
    if (!child->activeSelf() || money == nullptr || face == nullptr || !face->enabled()) continue;
    // The first visible piece settles the answer: while it is still moving, or its target is not
    // up, there is no offer, and later children are not tried.
    if (Moving(*child) || !IsActive(money->itemToCollide)) return nullptr;
    return child.get();
  }
  return nullptr;
}

engine::GameObject* PrintedReceipt(const GamePlay& play) {
  const Customer* customer = play.customerQueue.get();
  if (customer == nullptr) return nullptr;
  const int c = customer->CustomerNumber();
  if (c < 0 || c >= static_cast<int>(play.receipt.size())) return nullptr;
  engine::GameObject* slip = play.receipt[c].get();
  if (slip == nullptr || !slip->activeInHierarchy()) return nullptr;
  const auto* drag = slip->GetComponent<OrderDragable>();
  // A visible slip is not enough: it counts as the waiting step only while its dragging is
  // switched on.
  return drag != nullptr && drag->enabled() ? slip : nullptr;
}

engine::GameObject* ItemToBag(const GamePlay& play) {
  OrderController* controller = play.Orders();
  // The hand follows the bag as it slides out, so it need not wait for it.
  if (controller == nullptr || !IsActive(play.shopingBag)) return nullptr;
  for (const auto& child : controller->gameObject().children()) {
    if (!child->activeSelf() || child->tag != "Item") continue;
    const auto* drag = child->GetComponent<OrderDragable>();
    // The first item in child order that can be dragged now is taken; items whose dragging is
    // still off are passed over.
    if (drag != nullptr && drag->enabled()) return child.get();
  }
  return nullptr;
}

}  // namespace

// The steps are tested from the end of a purchase back to its start: receipt, payment, total,
// bagging, keypad. When several hold at once the furthest one wins, so changing the order would
// point the child back to an earlier step.
engine::GameObject* HintCoach::NextStepHand() const {
  const GamePlay* play = gamePlay.get();
  if (play == nullptr || !play->gameObject().activeInHierarchy()) return nullptr;
  if (PrintedReceipt(*play) != nullptr) return play->tutReceipt.get();
  if (OfferedPiece(*play) != nullptr)
    return IsActive(play->cardMachine) ? play->tutCard.get() : play->tutCash.get();
  if (Pressable(play->totalButton)) return play->tutTotal.get();
  if (ItemToBag(*play) != nullptr) return play->tutItem.get();
  const Calculator* calc = CalculatorOf(*play);
  // The keypad's hand waits for the keypad: up, and a price on it to key.
  if (calc == nullptr || !IsActive(play->calculator) || Moving(*play->calculator)) return nullptr;
  // A cost of 0 means that no price is waiting to be keyed.
  if (calc->CurrentItemCost() == 0) return nullptr;
  // With the reader in place the price is scanned, so what has been keyed so far no longer
  // matters.
  if (IsActive(play->barcodeReader)) return play->tutBarcode.get();
  const std::optional<checkout::NextKey> next =
      NextKeyFor(calc->CurrentItemCost(), calc->TempCost());
  if (!next) return nullptr;
  // Clear shares the numbers hand with the digits; NextKey tells the two apart and finds the
  // actual key.
  return next->kind == checkout::NextKey::Kind::Add ? play->tutAdd.get() : play->tutNumbers.get();
}

// Works from the same cost and entry as NextStepHand, so the pulsing key agrees with the hand. It
// does not test whether the keypad is up or a reader is in use; Update calls it only after a
// keypad hand has been chosen.
engine::GameObject* HintCoach::NextKey() const {
  const GamePlay* play = gamePlay.get();
  const Calculator* calc = play != nullptr ? CalculatorOf(*play) : nullptr;
  if (calc == nullptr) return nullptr;
  const std::optional<checkout::NextKey> next =
      NextKeyFor(calc->CurrentItemCost(), calc->TempCost());
  if (!next) return nullptr;
  switch (next->kind) {
    case checkout::NextKey::Kind::Add:
      return play->addButton.get();
    case checkout::NextKey::Kind::Clear:
      return play->calculator->Find("ClearKey");
    case checkout::NextKey::Kind::Digit:
      // The keys are found by name: digit 7 looks for a child called Key7.
      return play->calculator->Find("Key" + std::to_string(next->digit));
  }
  return nullptr;
}

engine::GameObject* HintCoach::TreatHand() const {
  const GamePlay* play = gamePlay.get();
  const core::GameManager* gm = managers.game.get();
  if (play == nullptr || gm == nullptr || !play->Tutorial()) return nullptr;
  // Only while the clock is low: a treat eaten fills the bar and the hand goes.
  const engine::Image* bar = play->timerBar.get();
  if (!IsActive(play->timer) || bar == nullptr || bar->fillAmount() >= core::PlayScreen::kAlarmFill)
    return nullptr;
  // With both treats in stock the candy's hand is shown, and the ice cream's only once the candies
  // are gone.
  if (gm->candies > 0) return play->tutCandy.get();
  if (gm->icecreams > 0) return play->tutIcecream.get();
  return nullptr;
}

// A missing menu manager or an empty stack counts as not covered. The empty test has to come
// before the peek at the top.
bool HintCoach::Covered() const {
  const core::MenuManager* menus = managers.menus.get();
  return menus != nullptr && !menus->Stack().empty() &&
         menus->NavigationStackPeek() != core::GameState::GamePlay;
}

HintCoach::Progress HintCoach::ProgressNow() const {
  // Figures that cannot be read keep their -1, so a customer or calculator appearing or going away
  // also counts as a change.
  Progress p;
  const GamePlay* play = gamePlay.get();
  if (play == nullptr) return p;
  if (const Customer* customer = play->customerQueue.get()) {
    p.customer = customer->CustomerNumber();
    p.itemsLeft = customer->ItemsLeft();
    p.piecesLeft = customer->PiecesLeft();
  }
  if (const Calculator* calc = CalculatorOf(*play)) {
    p.priced = calc->ItemCount();
    // The dash stands for no entry at all, which keeps it distinct from an entry whose text is
    // empty.
    p.entry = calc->TempCost().value_or("-");
  }
  // Having the step in the snapshot restarts the clock when the till moves on by itself, so each
  // new step gets its full wait.
  p.step = NextStepHand();
  return p;
}

void HintCoach::Missed() {
  // The clock only ever moves forward here: 1 second becomes 4.4, while 4.8 stays, and so does 6,
  // where a hand is already due.
  if (idle_ < kIdleSeconds - kAfterAMiss) idle_ = kIdleSeconds - kAfterAMiss;
}

void HintCoach::Highlight(engine::GameObject* key) {
  // While the hand points at a key, that key alone pulses; the others stand still at their
  // own size, so that the keypad never turns into one pulsing block.
  GamePlay* play = gamePlay.get();
  Calculator* calc = play != nullptr ? CalculatorOf(*play) : nullptr;
  if (calc == nullptr) return;
  highlighted_ = key;
  if (key == nullptr) return;
  auto still = [&](engine::GameObject* k) {
    // The chosen key is left out because this runs each frame: setting it back to size 1 every
    // time would hold its pulse down.
    if (k == nullptr || k == key) return;
    core::SwitchScaleTween(k, false);
    // A pulse can be stopped in mid-swing, so the size is put back by hand after the tween is off.
    k->localScale = {1, 1, 1};
  };
  for (const engine::ObjectRef& k : calc->buttons) still(k.get());
  still(play->addButton.get());
  still(play->calculator->Find("ClearKey"));
  core::SwitchScaleTween(key, true);
}

void HintCoach::Update() {
  GamePlay* play = gamePlay.get();
  if (play == nullptr) return;
  Progress now = ProgressNow();
  if (!(now == progress_)) {
    progress_ = std::move(now);
    idle_ = 0;
  } else {
    idle_ += scene().time().deltaTime;
  }

  // Stays none while a pop-up covers the till or a piece is held, and the loop below then hides
  // whatever hand was showing.
  engine::GameObject* hand = nullptr;
  // A finger on a piece is doing the step; a piece lifted and left waiting is not.
  const bool held =
      scene().PointerHeld() || (scene().TapHolder() != nullptr && idle_ < kIdleSeconds);
  if (!Covered() && !held) {
    // The treat is asked for first and without any idle wait, so a low clock takes the hand away
    // from the current step.
    hand = TreatHand();
    if (hand == nullptr && (play->Tutorial() || idle_ >= kIdleSeconds)) hand = NextStepHand();
  }
  // One hand at a time.
  for (const engine::ObjectRef* h :
       {&play->tutNumbers, &play->tutAdd, &play->tutTotal, &play->tutItem, &play->tutCash,
        &play->tutReceipt, &play->tutBarcode, &play->tutCard, &play->tutCandy, &play->tutIcecream})
    if (h->get() != nullptr && h->get() != hand) core::SetActive(*h, false);
  if (hand != nullptr && !hand->activeSelf()) hand->SetActive(true);

  // The null test matters: if the scene has no tutNumbers, a missing hand would otherwise compare
  // equal to it.
  const bool atKey =
      hand != nullptr && (hand == play->tutNumbers.get() || hand == play->tutAdd.get());
  Highlight(atKey ? NextKey() : nullptr);
}

}  // namespace checkout
