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
#include "progress/level_rules.h"
#include "screens/purchase_rules.h"
#include "services/grown_up_gate.h"

namespace robot {

namespace {
using core::GameState;

// A robot that sees nothing to do for this long is stuck: the level cannot go on.
constexpr long long kStuckFrames = 60 * 240;

engine::Vec2 Centre(const engine::GameObject& o) { return {o.position().x, o.position().y}; }

bool OnCanvas(const engine::GameObject& o) {
  engine::Vec2 c = Centre(o);
  return c.x > 0 && c.x < 1280 && c.y > 0 && c.y < 720;
}

bool Pressable(const engine::GameObject& o) {
  if (!o.activeInHierarchy()) return false;
  auto* b = o.GetComponent<engine::Button>();
  return b != nullptr && b->enabled() && b->interactable;
}

engine::GameObject* FindNamed(engine::GameObject& root, const std::string& name) {
  if (!root.activeSelf()) return nullptr;
  if (root.name == name) return &root;
  for (const auto& child : root.children())
    if (engine::GameObject* found = FindNamed(*child, name)) return found;
  return nullptr;
}

bool AnyTweenPlaying(const engine::GameObject& o) {
  for (auto* t : o.GetComponents<motion::MoveTween>())
    if (t->enabled() && t->playing()) return true;
  for (auto* t : o.GetComponents<motion::RotateTween>())
    if (t->enabled() && t->playing()) return true;
  return false;
}

// The digits on a price tag such as "$12".
std::string DigitsOf(const std::string& tag) {
  std::string digits;
  for (char c : tag)
    if (std::isdigit(static_cast<unsigned char>(c))) digits += c;
  return digits;
}
}  // namespace

PlayerRobot::PlayerRobot(RobotOptions options) : options_(options), currentLevel_(options.firstLevel) {}

void PlayerRobot::Fail(const std::string& why) {
  if (finished_) return;
  finished_ = true;
  failure_ = why;
  finger_.Clear();
}

std::vector<engine::backend::InputEvent> PlayerRobot::Step(engine::Scene& scene) {
  if (!finished_ && finger_.Idle()) {
    std::string before = lastAction_;
    acted_ = false;
    Plan(scene);
    // Resting is not doing: a robot that only waits, however it waits, is stuck at last.
    if (acted_) {
      idleFrames_ = 0;
    } else if ((idleFrames_ += std::max<std::size_t>(1, finger_.Pending())) > kStuckFrames) {
      core::GameManager* gm = core::GameManager::Instance();
      Fail("stuck on " + std::string(gm ? core::GameStateName(gm->currentState) : "?") +
           ": nothing to do for four minutes after " + before);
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

void PlayerRobot::DragObject(engine::GameObject& from, engine::GameObject& to, const std::string& what) {
  lastAction_ = "drag " + what;
  acted_ = true;
  finger_.Drag(Centre(from), Centre(to));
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

int PlayerRobot::PacingFrames(engine::Scene&) const {
  checkout::GamePlay* gp = checkout::GamePlay::Instance();
  if (gp == nullptr || options_.timeShare <= 0) return 0;
  // Spread the chosen share of the customer's time over the steps of serving one customer.
  int steps = std::max(1, gp->levelRules.items * 3 + 3);
  return static_cast<int>(options_.timeShare * gp->levelRules.waitTime * 60.0f / steps);
}

void PlayerRobot::Plan(engine::Scene& scene) {
  // The grown-ups' question. After the robot's own Accept it answers as the grown-up holding
  // the tablet would, reading the number in words and typing it; before a link it is no
  // grown-up, so it goes back.
  if (engine::GameObject* gate = scene.FindPath("GateCanvas/GrownUpGate"); gate && gate->activeSelf()) {
    auto* gateComponent = scene.FindObjectOfType<services::GrownUpGate>();
    engine::GameObject* question = scene.FindPath("GateCanvas/GrownUpGate/Keypad/Question");
    if (consentAsked_ && gateComponent && !gateComponent->Locked() && question) {
      const std::string& text = question->GetComponent<engine::Text>()->text;
      std::size_t at = text.find("type ");
      int n = at == std::string::npos ? -1 : services::NumberFromWords(text.substr(at + 5));
      std::size_t typed = gateComponent->Typed().size();
      if (n >= 0 && typed < 3) {
        std::string key = "Key" + std::string(1, std::to_string(n)[typed]);
        if (TapNamed(scene, gate, {key.c_str()})) return;
      }
    }
    consentAsked_ = false;
    if (!TapNamed(scene, gate, {"CloseButton"})) Rest(5);
    return;
  }
  // The consent question comes first, over everything.
  if (engine::GameObject* consent = scene.FindPath("ConsentCanvas")) {
    for (const auto& child : consent->children())
      if (child->activeSelf() && TapNamed(scene, child.get(), {"AcceptButton"})) {
        consentAsked_ = true;
        return;
      }
  }
  // A house ad over everything: close it when it lets itself be closed, collect a reward.
  if (engine::GameObject* ads = scene.FindPath("AdCanvas")) {
    for (const char* panel : {"HouseRewarded", "HouseInterstitial"}) {
      engine::GameObject* ad = ads->Find(panel);
      if (ad == nullptr || !ad->activeSelf()) continue;
      if (!TapNamed(scene, ad, {"CollectButton", "CloseButton"})) Rest(30);
      return;
    }
  }
  core::GameManager* gm = core::GameManager::Instance();
  core::MenuManager* menus = core::MenuManager::Instance();
  if (gm == nullptr || menus == nullptr) return;
  engine::GameObject* screen = menus->LiveScreen(gm->currentState);
  if (gm->currentState != GameState::LevelComplete) inComplete_ = false;

  switch (gm->currentState) {
    case GameState::MainMenu: {
      if (AffordableMachine() != 0 && TapNamed(scene, screen, {"UpgradesButton"})) return;
      if (TapNamed(scene, screen, {"AccetptButton", "AfterOk", "OkButton"})) return;
      TapNamed(scene, screen, {"PlayButton"});
      return;
    }
    case GameState::ScenarioSelection:
      if (options_.category == 2)
        TapNamed(scene, screen, {"ShoppingButton", "Category2Button"});
      else
        TapNamed(scene, screen, {"CheckoutButton", "Category1Button"});
      return;
    case GameState::LevelSelection: {
      if (screen == nullptr) return;
      if (gm->currentCategory != options_.category) {
        TapNamed(scene, screen, {"BackButton"});
        return;
      }
      std::string tile = "Level" + std::to_string(currentLevel_);
      engine::GameObject* o = FindNamed(*screen, tile);
      if (o == nullptr) {
        Fail("no tile " + tile + " on the level selection");
        return;
      }
      if (!OnCanvas(*o) || AnyTweenPlaying(*o->parent())) {
        bool right = o->position().x > 1280;
        if (!TapNamed(scene, screen,
                      right ? std::initializer_list<const char*>{"NextPageButton", "PageRightButton", "RightButton"}
                            : std::initializer_list<const char*>{"PreviousPageButton", "PageLeftButton", "LeftButton"}))
          Rest(10);
        return;
      }
      if (!Pressable(*o)) {
        Fail(tile + " is locked");
        return;
      }
      TapObject(*o, tile);
      return;
    }
    case GameState::TargetScreen: {
      checkout::GamePlay* gp = checkout::GamePlay::Instance();
      int needed = gp ? gp->noOfCustomers : gm->LevelAt(gm->currentLevel).customers;
      if (gm->bags < needed) {
        if (gm->coins < progress::rules::kBagPrice) {
          Fail("too few bags and coins for level " + std::to_string(currentLevel_));
          return;
        }
        TapNamed(scene, screen, {"BuyBagButton"});
        return;
      }
      TapNamed(scene, screen, {"PlayButton"});
      return;
    }
    case GameState::GamePlay:
      PlanTill(scene);
      return;
    case GameState::LevelComplete:
      if (!inComplete_) {
        // Let the screen score and save first.
        inComplete_ = true;
        completed_++;
        currentLevel_ = options_.firstLevel + completed_;
        Rest(30);
        return;
      }
      if (currentLevel_ > options_.lastLevel) {
        finished_ = true;
        return;
      }
      // Off to the store first when a wanted machine can now be bought.
      if (AffordableMachine() != 0 && TapNamed(scene, screen, {"HomeButton"})) return;
      TapNamed(scene, screen, {"NextButton"});
      return;
    case GameState::LevelFailed:
      failedLevels_++;
      Fail("level " + std::to_string(currentLevel_) + " failed");
      return;
    case GameState::Store: {
      // Let the store's box finish sliding in before reaching into it.
      if (engine::GameObject* box = screen ? FindNamed(*screen, "dialogueBox") : nullptr;
          box && AnyTweenPlaying(*box)) {
        Rest(5);
        return;
      }
      int machine = AffordableMachine();
      if (machine != 0 &&
          TapNamed(scene, screen,
                   {machine == screens::kCardReader ? "cardReaderBuy" : "barcodeReaderBuy"}))
        return;
      if (!TapNamed(scene, screen, {"CloseButton"})) Rest(5);
      return;
    }
    case GameState::SaveMePopup:
      TapNamed(scene, screen, {"CloseButton"});
      return;
    case GameState::MachineRepairPopup: {
      int row = gm->currentLevel;
      int price = progress::rules::RepairPriceOn(row);
      if (gm->coins <= price) {
        Fail("too few coins to repair the machine on level " + std::to_string(row + 1));
        return;
      }
      if (TapNamed(scene, screen, {"RepairNowButton"})) {
        repairs_++;
        return;
      }
      Fail("cannot repair the machine");
      return;
    }
    case GameState::MachineUnlockPopup: {
      // Only what the coins pay for: a refused purchase brings the offer back after the
      // too-few-coins pop-up, and the robot would go round the two for ever.
      int offered = 0;
      if (screen != nullptr && FindNamed(*screen, "cardReader") != nullptr)
        offered = screens::kCardReader;
      else if (screen != nullptr && FindNamed(*screen, "barcodeReader") != nullptr)
        offered = screens::kBarcodeReader;
      if (options_.buyMachines && offered != 0 && gm->coins >= screens::Price(offered) &&
          TapNamed(scene, screen, {"BuyNowButton"}))
        return;
      TapNamed(scene, screen, {"BuyLaterButton"});
      return;
    }
    case GameState::Shopping:
      PlanShop(scene);
      return;
    default:
      // Any other pop-up: close it and carry on.
      if (!TapNamed(scene, screen, {"CloseButton", "NoButton", "ResumeButton"})) Rest(5);
      return;
  }
}

int PlayerRobot::AffordableMachine() const {
  core::GameManager* gm = core::GameManager::Instance();
  if (gm == nullptr) return 0;
  for (int machine : options_.storeMachines) {
    bool owned = machine == screens::kCardReader ? gm->cardReader == 1 : gm->barcodeReader == 1;
    int price = screens::Price(machine);
    if (!owned && gm->coins >= price) return machine;
  }
  return 0;
}

void PlayerRobot::PlanTill(engine::Scene& scene) {
  checkout::GamePlay* gp = checkout::GamePlay::Instance();
  checkout::Customer* cust = checkout::Customer::Instance();
  checkout::OrderController* oc = checkout::OrderController::instance.get();
  if (gp == nullptr || cust == nullptr || oc == nullptr) return;
  int c = cust->CustomerNumber;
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
        DragObject(*r, *w, "receipt to wallet");
        return;
      }
    }
  }

  // A payment piece out of the wallet: onto the drawer or the card machine.
  if (cust->numberOfCurrency > 0 && c < static_cast<int>(cust->wallet.size())) {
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
        DragObject(*piece, *target, "payment to " + target->name);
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
  for (int i = 0; i < oc->gameObject().ChildCount(); ++i) {
    engine::GameObject* child = oc->gameObject().Child(i);
    if (child && child->activeSelf() && child->tag == "Item") item = child;
  }
  if (item == nullptr || AnyTweenPlaying(*item)) return;

  auto* dragable = item->GetComponent<checkout::OrderDragable>();
  if (dragable && dragable->enabled()) {
    engine::GameObject* bag = gp->shopingBag.get();
    if (bag == nullptr || AnyTweenPlaying(*bag)) return;
    engine::GameObject* zone = FindNamed(*bag, "Bag");
    if (zone == nullptr) zone = bag;
    Rest(pace);
    DragObject(*item, *zone, "item to bag");
    return;
  }

  engine::GameObject* calcObject = gp->calculator.get();
  auto* calc = calcObject ? calcObject->GetComponent<checkout::Calculator>() : nullptr;
  if (calc == nullptr || calc->currentItemCost == 0 || !calcObject->activeInHierarchy()) return;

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
