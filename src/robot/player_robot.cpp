#include "robot/player_robot.h"

#include <algorithm>
#include <cctype>

#include "checkout/calculator.h"
#include "checkout/currency_dragable.h"
#include "checkout/customer.h"
#include "checkout/game_play.h"
#include "checkout/order_controller.h"
#include "checkout/order_dragable.h"
#include "core/game_manager.h"
#include "core/menu_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "motion/tween.h"
#include "robot/scene_look.h"
#include "screens/purchase_rules.h"
#include "shopping/shopping.h"

namespace robot {

namespace {
using core::GameState;

// A robot that sees nothing to do for this long is stuck: the level cannot go on.
constexpr long long kStuckFrames = 60 * 240;

// The digits on a price tag such as "$12".
std::string DigitsOf(const std::string& tag) {
  std::string digits;
  for (char c : tag)
    if (std::isdigit(static_cast<unsigned char>(c))) digits += c;
  return digits;
}
}  // namespace

PlayerRobot::PlayerRobot(RobotOptions options)
    : options_(options), currentLevel_(options.firstLevel) {}

void PlayerRobot::Fail(const std::string& why) {
  if (finished_) return;
  finished_ = true;
  failure_ = why;
  finger_.Clear();
}

std::vector<engine::backend::InputEvent> PlayerRobot::Step(engine::Scene& scene) {
  if (!managers_.game || !managers_.menus) managers_ = core::FindManagers(scene);
  if (!finished_ && finger_.Idle()) {
    acted_ = false;
    Plan(scene);
    // Resting is not doing: a robot that only waits, however it waits, is stuck at last. Only
    // a tap or a drag changes the last action, so when nothing was done it is still the one
    // before this plan.
    if (acted_) {
      idleFrames_ = 0;
    } else if ((idleFrames_ += std::max<std::size_t>(1, finger_.Pending())) > kStuckFrames) {
      core::GameManager* gm = managers_.game.get();
      Fail("stuck on " + std::string(gm ? core::GameStateName(gm->CurrentState()) : "?") +
           ": nothing to do for four minutes after " + lastAction_);
    }
  }
  return finger_.Next(scene);
}

void PlayerRobot::TapObject(engine::GameObject& o, const std::string& what) {
  lastAction_ = "tap " + what;
  acted_ = true;
  finger_.Tap(Centre(o));
  Rest(options_.framesPerStep);
}

void PlayerRobot::DragObject(engine::GameObject& from, engine::GameObject& to,
                             const std::string& what) {
  lastAction_ = "drag " + what;
  acted_ = true;
  ++drags_;
  finger_.Drag(Centre(from), Centre(to));
  Rest(options_.framesPerStep);
}

void PlayerRobot::CarryObject(engine::GameObject& from, engine::GameObject& to,
                              const std::string& what) {
  if (!options_.tapsOnly) {
    DragObject(from, to, what);
    return;
  }
  // Where it goes is looked at now, before the lift raises the piece.
  const engine::Vec2 target = Centre(to);
  TapObject(from, what + " (lift)");
  lastAction_ = "tap " + what;
  finger_.Tap(target);
  Rest(options_.framesPerStep);
}

bool PlayerRobot::TapNamed(engine::Scene& scene, engine::GameObject* root,
                           std::initializer_list<const char*> names) {
  (void)scene;
  if (root == nullptr) return false;
  for (const char* name : names) {
    engine::GameObject* o = FindNamed(*root, name);
    if (o != nullptr && Pressable(*o) && OnCanvas(*o)) {
      TapObject(*o, name);
      return true;
    }
  }
  return false;
}

checkout::GamePlay* PlayerRobot::Till() const {
  core::MenuManager* menus = managers_.menus.get();
  engine::GameObject* live = menus != nullptr ? menus->LiveScreen(GameState::GamePlay) : nullptr;
  return live != nullptr ? live->GetComponent<checkout::GamePlay>() : nullptr;
}

shopping::Shopping* PlayerRobot::Shop() const {
  core::MenuManager* menus = managers_.menus.get();
  engine::GameObject* live = menus != nullptr ? menus->LiveScreen(GameState::Shopping) : nullptr;
  return live != nullptr ? live->GetComponent<shopping::Shopping>() : nullptr;
}

int PlayerRobot::PacingFrames(engine::Scene&) const {
  checkout::GamePlay* gp = Till();
  if (gp == nullptr || options_.timeShare <= 0) return 0;
  // Spread the chosen share of the customer's time over the steps of serving one customer.
  int steps = std::max(1, gp->levelRules.items * 3 + 3);
  return static_cast<int>(options_.timeShare * gp->levelRules.waitTime * 60.0f / steps);
}

int PlayerRobot::AffordableMachine() const {
  core::GameManager* gm = managers_.game.get();
  if (gm == nullptr) return 0;
  for (int machine : options_.storeMachines) {
    bool owned = machine == screens::kCardReader ? gm->cardReader == 1 : gm->barcodeReader == 1;
    int price = screens::Price(machine);
    if (!owned && gm->coins >= price) return machine;
  }
  return 0;
}

void PlayerRobot::PlanTill(engine::Scene& scene) {
  checkout::GamePlay* gp = Till();
  checkout::Customer* cust = gp != nullptr ? gp->customerQueue.get() : nullptr;
  checkout::OrderController* oc = gp != nullptr ? gp->Orders() : nullptr;
  if (gp == nullptr || cust == nullptr || oc == nullptr) return;
  int c = cust->CustomerNumber();
  if (c != lastCustomerSeen_) lastCustomerSeen_ = c;
  int pace = PacingFrames(scene);

  // The receipt, printed and ready: hand it to the customer's wallet.
  if (c < static_cast<int>(gp->receipt.size()) && c < static_cast<int>(cust->wallet.size())) {
    engine::GameObject* r = gp->receipt[c].get();
    engine::GameObject* w = cust->wallet[c].get();
    if (r && w && r->activeInHierarchy() && w->activeInHierarchy()) {
      auto* img = r->GetComponent<engine::Image>();
      auto* drag = r->GetComponent<checkout::OrderDragable>();
      if (img && drag && drag->enabled() && img->fillAmount() >= 1.0f) {
        Rest(pace);
        CarryObject(*r, *w, "receipt to wallet");
        return;
      }
    }
  }

  // A payment piece out of the wallet: onto the drawer or the card machine.
  if (cust->PiecesLeft() > 0 && c < static_cast<int>(cust->wallet.size())) {
    if (engine::GameObject* w = cust->wallet[c].get()) {
      // The piece the customer hands over leaves the wallet's pocket and sits on the wallet
      // itself; the others stay tucked away in the pocket.
      engine::GameObject* piece = nullptr;
      for (const auto& child : w->children()) {
        auto* money = child->GetComponent<checkout::CurrencyDragable>();
        auto* img = child->GetComponent<engine::Image>();
        if (child->activeSelf() && money && img && img->enabled()) piece = child.get();
      }
      if (piece != nullptr) {
        if (AnyTweenPlaying(*piece)) return;
        auto* money = piece->GetComponent<checkout::CurrencyDragable>();
        engine::GameObject* target = money->itemToCollide.get();
        if (target == nullptr || !target->activeInHierarchy()) return;  // the drawer opens soon
        Rest(pace);
        if (piece->GetComponent<checkout::CurrencyDragable>() && gp->cardMachine &&
            gp->cardMachine->activeInHierarchy())
          cardPayments_++;
        CarryObject(*piece, *target, "payment to " + target->name);
        return;
      }
    }
  }

  // All items bagged: the total key.
  if (engine::GameObject* total = gp->totalButton.get(); total && Pressable(*total)) {
    Rest(pace);
    TapObject(*total, "total");
    return;
  }

  // The item on the belt.
  engine::GameObject* item = nullptr;
  for (const auto& child : oc->gameObject().children())
    if (child->activeSelf() && child->tag == "Item") item = child.get();
  if (item == nullptr || AnyTweenPlaying(*item)) return;

  auto* dragable = item->GetComponent<checkout::OrderDragable>();
  if (dragable && dragable->enabled()) {
    engine::GameObject* bag = gp->shopingBag.get();
    if (bag == nullptr || AnyTweenPlaying(*bag)) return;
    engine::GameObject* zone = FindNamed(*bag, "Bag");
    if (zone == nullptr) zone = bag;
    Rest(pace);
    CarryObject(*item, *zone, "item to bag");
    return;
  }

  engine::GameObject* calcObject = gp->calculator.get();
  auto* calc = calcObject ? calcObject->GetComponent<checkout::Calculator>() : nullptr;
  if (calc == nullptr || calc->CurrentItemCost() == 0 || !calcObject->activeInHierarchy()) return;

  // With the barcode reader owned, sweep it over the item.
  if (engine::GameObject* reader = gp->barcodeReader.get(); reader && reader->activeInHierarchy()) {
    Rest(pace);
    scans_++;
    DragObject(*reader, *item, "barcode reader over the item");
    return;
  }

  std::string price;
  if (engine::GameObject* tag = item->Child(0) ? item->Child(0)->Child(0) : nullptr)
    if (auto* t = tag->GetComponent<engine::Text>()) price = DigitsOf(t->text);
  if (price.empty()) {
    Fail("cannot read the price tag");
    return;
  }
  if (options_.mispriceFirst && mispricedCustomer_ != c) {
    mispricedCustomer_ = c;
    price = std::to_string(std::stoi(price) + 1);
  }
  Rest(pace);
  for (char d : price) {
    engine::GameObject* key = FindNamed(*calcObject, std::string("Key") + d);
    if (key == nullptr) key = FindNamed(*gp->gameObject().parent(), std::string("Key") + d);
    if (key == nullptr || !Pressable(*key)) {
      Fail(std::string("no key ") + d + " on the keypad");
      return;
    }
    TapObject(*key, std::string("key ") + d);
  }
  if (engine::GameObject* add = gp->addButton.get()) TapObject(*add, "add");
}

}  // namespace robot
