/*
 * Builds a checkout screen by hand, object by object, so that the tests can drive it with finger
 * events and fixed frames and then read back what it shows, plays and logs. Set-up creates the
 * managers and the canvas, then the till, then the customers, whose wallets and payment pieces
 * point back at the till's drawer. Some checkout state is static and outlives a scene, so it is
 * reset before and after each test. Helpers find belt items, price tags and payment pieces by
 * child position, so the order in which children are created is part of the contract.
 */
#pragma once
// A small till on the headless engine: the managers, a canvas, a till screen and a customer
// queue holding just the objects the till's tools touch. The screen's and the queue's own
// first-frame set-up is kept out (their components are switched off; their operations still
// work), so each test starts from a known till.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "checkout/calculator.h"
#include "checkout/currency_dragable.h"
#include "checkout/customer.h"
#include "checkout/game_play.h"
#include "checkout/interactable_item.h"
#include "checkout/order_controller.h"
#include "checkout/order_dragable.h"
#include "core/game_manager.h"
#include "core/sound_manager.h"
#include "engine/animation.h"
#include "engine/box_collider.h"
#include "engine/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "motion/tween.h"
#include "progress/game_stats.h"
#include "scene/managers_builder.h"
#include "support/finger_events.h"

namespace testing_checkout {

// Remembers every one-shot clip, in order.
class RecordingAudio : public engine::backend::Audio {
 public:
  // Only one-shots and stops leave a trace; loading, looping playback and volume changes are
  // accepted and dropped, so a test cannot observe them here.
  void LoadClip(const engine::backend::ClipData&) override {}
  void Play(int, const std::string&, float, bool) override {}
  void PlayOneShot(int, const std::string& clip, float) override { oneShots.push_back(clip); }
  void Stop(int) override { ++stops; }
  void SetVolume(int, float) override {}
  std::vector<std::string> oneShots;
  int stops = 0;
};

// Derive from this and call the helpers only after SetUp has run: the raw pointers below stay null
// until the build functions fill them, and they point at objects owned by the scene.
class CheckoutFixture : public ::testing::Test {
 protected:
  using Obj = engine::GameObject;

  // The order matters: statics are cleared before anything can read them, the audio recorder is
  // attached before the managers are built, and the till exists before the customers that refer to
  // it.
  void SetUp() override {
    progress::GameStats::ResetStatics();
    checkout::OrderController::orderList.clear();
    core::WantedList::current = nullptr;
    scene.audio = &audio;
    scene.resources.SetDataDir(engine::Resources::FindDataDir());
    const scene::Managers managers = scene::BuildManagers(scene);

    canvas = &scene.CreateObject("Canvas");
    canvas->tag = "Canvas";
    // Half of 1280 by 720, so the canvas is centred on its own middle and its corner lies at the
    // world origin. A child of the screen at (-300, -250) is therefore at world (340, 110), which
    // is the kind of point the drag helpers take.
    canvas->localPosition = {640, 360, 0};
    canvas->size = {1280, 720};
    canvas->AddComponent<engine::Canvas>();

    BuildTill();
    BuildCustomers();
    // As the game's builder does: the till's parts are handed the managers before they wake.
    core::BindManagers(scene, managers.components);
    // Two frames let the enabled components go through their first-frame work before a test
    // begins.
    Step(2);
    gm().ChooseCategory(1);
    // Cleared last, so that sounds and log lines caused by the set-up itself never count towards
    // what a test checks.
    audio.oneShots.clear();
    scene.log.Clear();
  }

  // Runs while the scene member still exists, and leaves no picked items, wanted list or
  // statistics behind for the next test in the same process.
  void TearDown() override {
    checkout::OrderController::orderList.clear();
    core::WantedList::current = nullptr;
    progress::GameStats::ResetStatics();
  }

  // --- building -----------------------------------------------------------------------------
  Obj& Make(const std::string& name, Obj* parent, engine::Vec2 at = {}, bool active = true) {
    Obj& o = scene.CreateObject(name, parent);
    o.localPosition = {at.x, at.y, 0};
    o.SetActive(active);
    return o;
  }
  // A picture a finger can press, with a trigger box.
  Obj& MakeSolid(const std::string& name, Obj* parent, engine::Vec2 at, bool active = true) {
    Obj& o = Make(name, parent, at, active);
    o.size = {80, 80};
    o.AddComponent<engine::Image>();
    o.AddComponent<engine::BoxCollider2D>();
    return o;
  }
  engine::Handle<engine::Text> MakeText(const std::string& name, Obj* parent) {
    return Make(name, parent).AddComponent<engine::Text>();
  }

  // The till plays a tutorial level from now on: the hands show every step.
  void MakeTutorial() {
    // Works on a copy of the current rules, so the customer count and prices stay as they were and
    // only the tutorial flag changes.
    progress::Level rules = play->levelRules;
    rules.tutorial = true;
    play->TakeRules(rules);
  }

  // Must run before BuildCustomers, which reads the play pointer and the cash drawer set here.
  // Pulsing tweens are added switched off throughout, so that one found enabled later was started
  // by the code under test.
  void BuildTill() {
    Obj& screen = Make("GamePlay", canvas);
    auto& gp = screen.AddComponent<checkout::GamePlay>();
    gp.SetEnabled(false);
    play = &gp;
    progress::Level rules;
    rules.customers = 1;
    // Equal bounds narrow the price range to the single value 12, which lets tests expect exact
    // totals: two items come to 24.
    rules.priceLow = 12;
    rules.priceHigh = 12;
    gp.TakeRules(rules);

    // The calculator with its add key and three keypad keys.
    Obj& calcObj = Make("calculator", &screen, {400, 0});
    auto& c = calcObj.AddComponent<checkout::Calculator>();
    c.gamePlay = &gp;
    calc = &c;
    c.POSMachineText = MakeText("POSMachineText", &calcObj);
    c.POSMachineText2 = MakeText("POSMachineText2", &calcObj);
    c.historyText = MakeText("historyText", &calcObj);
    Obj& add = Make("addButton", &calcObj);
    add.AddComponent<engine::Button>().SetEnabled(false);
    add.AddComponent<motion::ScaleTween>().SetEnabled(false);
    c.addButton = add;
    for (int k = 0; k < 3; ++k) {
      Obj& key = Make("Key" + std::to_string(k), &calcObj);
      key.AddComponent<motion::ScaleTween>().SetEnabled(false);
      c.buttons.push_back(key);
    }
    gp.calculator = calcObj;
    gp.addButton = add;
    gp.moneyOnMachine = MakeText("moneyOnMachine", &screen);

    // The bag is its own drop zone.
    Obj& bag = MakeSolid("Bag", &screen, {-300, -250});
    auto& slide = bag.AddComponent<motion::MoveTween>();
    // Start and end are the bag's own place, so running this slide moves it nowhere and a drop
    // aimed at the bag still hits.
    slide.from = slide.to = {-300, -250};
    slide.SetEnabled(false);
    bag.AddComponent<motion::ScaleTween>().SetEnabled(false);
    gp.shopingBag = bag;

    Obj& total = Make("totalButton", &screen);
    total.AddComponent<engine::Button>().SetEnabled(false);
    total.AddComponent<motion::ScaleTween>().SetEnabled(false);
    gp.totalButton = total;

    Obj& drawer = MakeSolid("cashMachineOpen", &screen, {300, -250});
    drawer.AddComponent<motion::ScaleTween>().SetEnabled(false);
    gp.cashMachineOpen = drawer;

    // The machine starts hidden as a whole. Its closed part is active in itself but not in the
    // hierarchy, so Shown reports false for it until the machine is switched on.
    Obj& card = MakeSolid("cardMachine", &screen, {500, -250}, false);
    Obj& closed = Make("cardMachineClosed", &card);
    closed.AddComponent<motion::ScaleTween>().SetEnabled(false);
    Make("approved", &card, {}, false);
    gp.cardMachine = card;
    gp.cardMachineClosed = closed;

    Obj& timer = Make("timer", &screen);
    gp.timer = timer;
    Obj& bar = Make("timerBar", &timer);
    gp.timerBar = bar.AddComponent<engine::Image>();

    for (const char* name : {"starBurst", "starBurst2", "starBurst3", "poof"}) {
      Obj& effect = Make(name, &screen, {}, false);
      // Compared as std::string because comparing two char pointers would compare addresses, not
      // letters.
      if (std::string(name) == "starBurst") gp.starBurst = effect;
      if (std::string(name) == "starBurst2") gp.starBurst2 = effect;
      if (std::string(name) == "starBurst3") gp.starBurst3 = effect;
      if (std::string(name) == "poof") gp.poof = effect;
    }
    // The list holds the addresses of the till's own references, so each assignment fills the
    // member itself. Every pointer gets a separate hidden object, which lets a test tell which
    // hint is showing although they share one name.
    for (engine::ObjectRef* pointer : {&gp.tutNumbers, &gp.tutAdd, &gp.tutTotal, &gp.tutItem,
                                       &gp.tutCash, &gp.tutReceipt, &gp.tutBarcode, &gp.tutCard}) {
      *pointer = Make("pointer", &screen, {}, false);
    }

    // One receipt per customer, empty, switched off until printed.
    for (int c = 0; c < 2; ++c) {
      Obj& slip = MakeSolid("reciept", &screen, {200, 100}, false);
      slip.GetComponent<engine::Image>()->SetFillAmount(0);
      slip.AddComponent<motion::ScaleTween>().SetEnabled(false);
      auto& hand = slip.AddComponent<checkout::OrderDragable>();
      hand.gamePlay = &gp;
      hand.SetEnabled(false);
      gp.receipt.push_back(slip);
    }

    // The barcode reader, not owned until a test shows it.
    Obj& reader = MakeSolid("barcodeReader", &screen, {100, -250}, false);
    auto& tool = reader.AddComponent<checkout::InteractableItem>();
    tool.subItemHolder = calcObj;
    tool.gamePlay = &gp;
    tool.itemToSpawn = Make("scanLight", &reader, {}, false);
    reader.AddComponent<motion::ScaleTween>().SetEnabled(false);
    gp.barcodeReader = reader;

    // The belt: twenty items, hidden, each with a price tag.
    Obj& belt = Make("OrderController", &screen, {-100, 0});
    auto& controller = belt.AddComponent<checkout::OrderController>();
    oc = &controller;
    controller.gamePlay = &gp;
    // Assigned only now because the key list is complete only after the loop above has added all
    // three keys.
    controller.calculatorButtons = c.buttons;
    // Items are created in number order, so the child index is the item number; Item and
    // ItemsShown rely on that.
    for (int i = 0; i < checkout::OrderController::kItemCount; ++i) {
      Obj& item = MakeSolid("Item" + std::to_string(i), &belt, {}, false);
      item.tag = "Item";
      auto& move = item.AddComponent<motion::MoveTween>();
      move.from = {-400, 0};
      move.to = {0, 0};
      move.duration = 1;
      move.SetEnabled(false);
      auto& drag = item.AddComponent<checkout::OrderDragable>();
      drag.gamePlay = &gp;
      drag.SetEnabled(false);
      item.AddComponent<motion::ScaleTween>().SetEnabled(false);
      // The tag must stay the item's first child and the price the tag's first child, since
      // PriceTag walks down by index 0 twice.
      Obj& tagHolder = Make("Tag", &item);
      Make("Price", &tagHolder).AddComponent<engine::Text>();
    }
    gp.orderControllers.push_back(controller);
    checkout::OrderController::SetInstance(&controller);
  }

  void BuildCustomers() {
    Obj& queue = Make("Customer", canvas, {0, 200});
    auto& q = queue.AddComponent<checkout::Customer>();
    q.gamePlay = play;
    // The till and the queue refer to each other, so both links are set before any frame runs.
    play->customerQueue = &q;
    q.SetEnabled(false);
    customer = &q;
    // Two figures, two wallets and two receipts are built although the rules ask for one customer,
    // so customer numbers 0 and 1 are the valid indices.
    for (int c = 0; c < 2; ++c) {
      Obj& figure = Make("Figure" + std::to_string(c), &queue);
      figure.AddComponent<motion::MoveTween>().SetEnabled(false);
      // Added second on purpose to follow the way in: this tween carries the figure out, 800 units
      // to the side.
      auto& out = figure.AddComponent<motion::MoveTween>();
      out.from = {0, 0};
      out.to = {800, 0};
      out.SetEnabled(false);
      auto& anim = figure.AddComponent<engine::Animation>();
      // The clips exist under the names looked up but their functions do nothing, so playing one
      // never changes a figure.
      for (const char* clip : {"Walk", "Idle"})
        anim.clips[clip] = engine::Animation::Clip{1, true, [](Obj&, float) {}};
      q.customers.push_back(anim);
    }
    // The wallets sit on the till screen: the queue's children are its figures.
    for (int c = 0; c < 2; ++c) {
      Obj& w = MakeSolid("wallet", &play->gameObject(), {0, 150});
      w.AddComponent<motion::ScaleTween>().SetEnabled(false);
      // The holder is the wallet's first child and the pieces are its children in order, the path
      // that Piece follows.
      Obj& holder = Make("pieces", &w);
      for (int p = 0; p < 6; ++p) {
        Obj& piece = MakeSolid("Piece" + std::to_string(p), &holder, {0, 0});
        piece.AddComponent<motion::ScaleTween>().SetEnabled(false);
        auto& pay = piece.AddComponent<checkout::CurrencyDragable>();
        // Each piece is given the open drawer as its target, which is why the till has to be built
        // first.
        pay.itemToCollide = play->cashMachineOpen;
        pay.gamePlay = play;
      }
      q.wallet.push_back(w);
    }
  }

  // --- driving ------------------------------------------------------------------------------
  void Step(int frames = 1) {
    // Every frame lasts a fixed sixtieth of a second with no input, so timings do not depend on
    // the speed of the machine.
    for (int i = 0; i < frames; ++i) scene.Frame(1.0f / 60, {});
  }
  // Adding a half rounds to the nearest frame: 0.33 s is 19.8 frames and becomes 20, where plain
  // truncation would give 19.
  void StepSeconds(double seconds) { Step(static_cast<int>(seconds * 60 + 0.5)); }

  // Press at one world point, slide to another, hold a frame there, release.
  void DragPoints(engine::Vec2 fromWorld, engine::Vec2 toWorld, int steps = 12) {
    testing_support::FingerDrag(scene, fromWorld, toWorld, steps);
  }
  void Drag(Obj& from, engine::Vec2 toWorld) {
    DragPoints({from.position().x, from.position().y}, toWorld);
  }
  // The target's place is read once, before the finger goes down, so a target that moves during
  // the drag is not followed.
  void Drag(Obj& from, Obj& onto) { Drag(from, {onto.position().x, onto.position().y}); }
  void Tap(Obj& o) { testing_support::FingerTap(scene, o); }

  // --- looking ------------------------------------------------------------------------------
  static bool Pulsing(const Obj& o) {
    auto* tween = o.GetComponent<motion::ScaleTween>();
    return tween != nullptr && tween->enabled();
  }
  static bool Pulsing(const engine::ObjectRef& o) { return Pulsing(*o); }
  static bool Shown(const engine::ObjectRef& o) { return o->activeInHierarchy(); }
  // Valid for 0 up to kItemCount - 1, and works for hidden items too.
  Obj& Item(int i) { return *oc->gameObject().Child(i); }
  std::string PriceTag(int i) {
    return Item(i).Child(0)->Child(0)->GetComponent<engine::Text>()->text;
  }
  // The belt items showing now.
  std::vector<int> ItemsShown() {
    // Reads each item's own switch, not its parents', so the result does not depend on whether the
    // belt or screen is visible. Numbers come out ascending, not in the order the items were put
    // on the belt.
    std::vector<int> shown;
    for (int i = 0; i < checkout::OrderController::kItemCount; ++i)
      if (Item(i).activeSelf()) shown.push_back(i);
    return shown;
  }
  Obj& Piece(int customerNumber, int piece) {
    return *customer->wallet[customerNumber]->Child(0)->Child(piece);
  }
  bool Played(const std::string& clip) const {
    for (const auto& c : audio.oneShots)
      if (c == clip) return true;
    return false;
  }
  // Counts lines whose whole text is equal; a line that merely contains the text does not count.
  int LogCount(const std::string& text) const {
    int n = 0;
    for (const auto& line : scene.log.Lines())
      if (line.text == text) ++n;
    return n;
  }

  core::GameManager& gm() { return *core::GameManager::Instance(); }

  // Declared before the scene, which keeps a pointer to it: members are destroyed in reverse
  // order, so the recorder outlives the scene.
  RecordingAudio audio;
  engine::Scene scene;
  Obj* canvas = nullptr;
  checkout::GamePlay* play = nullptr;
  checkout::Customer* customer = nullptr;
  checkout::OrderController* oc = nullptr;
  checkout::Calculator* calc = nullptr;
};

}  // namespace testing_checkout
