// Which hooks a component gets, and when: waking, switching on and off, its first frame, every
// frame, and its routines ending when its object is switched off.
#include <functional>
#include <string>
#include <vector>

#include "engine/scene_fixture.h"

namespace {

using testing_engine::Probe;
using Log = std::vector<std::string>;

// Runs a callback in its Update, to make things happen in the middle of a frame.
class OnUpdate : public engine::Behaviour<OnUpdate> {
 public:
  static constexpr const char* kTypeName = "OnUpdate";
  std::function<void()> fn;
  void Update() override {
    if (fn) fn();
  }
};

class Lifecycle : public testing_engine::SceneFixture {
 protected:
  // What was noted since the last call.
  Log Drain() {
    Log out;
    out.swap(log);
    return out;
  }
  Log log;
};

TEST_F(Lifecycle, WakesAtOnceStartsNextFrameBeforeItsFirstUpdate) {
  scene.CreateObject("Till").AddComponent<Probe>(&log, "till");
  EXPECT_EQ(Drain(), (Log{"till:Awake", "till:OnEnable"}));
  Step();
  EXPECT_EQ(Drain(), (Log{"till:Start", "till:Update"}));
  Step(2);
  EXPECT_EQ(Drain(), (Log{"till:Update", "till:Update"}));
}

TEST_F(Lifecycle, ComponentAddedMidFrameStartsInTheFrameAfter) {
  bool spawned = false;
  scene.CreateObject("Spawner").AddComponent<OnUpdate>().fn = [&] {
    if (spawned) return;
    spawned = true;
    scene.CreateObject("Customer").AddComponent<Probe>(&log, "customer");
  };
  Step();  // the spawner starts and has its first Update
  ASSERT_TRUE(spawned);
  EXPECT_EQ(Drain(), (Log{"customer:Awake", "customer:OnEnable"}));  // no Start, no Update yet
  Step();
  EXPECT_EQ(Drain(), (Log{"customer:Start", "customer:Update"}));
}

TEST_F(Lifecycle, EnableHooksFollowEveryChangeOfActiveAndEnabled) {
  engine::GameObject& shelf = scene.CreateObject("Shelf");
  engine::GameObject& other = scene.CreateObject("Other");
  engine::GameObject& item = scene.CreateObject("Item", &shelf);
  Probe& probe = item.AddComponent<Probe>(&log, "item");
  Step();
  Drain();

  struct Change {
    const char* what;
    std::function<void()> apply;
    Log expected;
  };
  const std::vector<Change> changes = {
      {"component off", [&] { probe.SetEnabled(false); }, {"item:OnDisable"}},
      {"parent off while component off", [&] { shelf.SetActive(false); }, {}},
      {"component on under an inactive parent", [&] { probe.SetEnabled(true); }, {}},
      {"parent on", [&] { shelf.SetActive(true); }, {"item:OnEnable"}},
      {"object off", [&] { item.SetActive(false); }, {"item:OnDisable"}},
      {"parent off, object already off", [&] { shelf.SetActive(false); }, {}},
      {"object on under an inactive parent", [&] { item.SetActive(true); }, {}},
      {"parent on again", [&] { shelf.SetActive(true); }, {"item:OnEnable"}},
      {"moved under an inactive object",
       [&] {
         other.SetActive(false);
         item.SetParent(&other, false);
       },
       {"item:OnDisable"}},
      {"that object switched on", [&] { other.SetActive(true); }, {"item:OnEnable"}},
      {"same state again",
       [&] {
         other.SetActive(true);
         probe.SetEnabled(true);
       },
       {}},
  };
  for (const Change& c : changes) {
    c.apply();
    EXPECT_EQ(Drain(), c.expected) << c.what;
  }
  Step();
  EXPECT_EQ(Drain(), (Log{"item:Update"})) << "woken and started once only";
}

TEST_F(Lifecycle, InactiveOrDisabledFromTheStartWaitsForItsFirstSwitchOn) {
  engine::GameObject& hidden = scene.CreateObject("Hidden");
  hidden.SetActive(false);
  hidden.AddComponent<Probe>(&log, "shown");
  Probe& off = hidden.AddComponent<Probe>(&log, "off");
  off.SetEnabled(false);
  Step(3);
  EXPECT_EQ(Drain(), Log{});

  hidden.SetActive(true);
  EXPECT_EQ(Drain(), (Log{"shown:Awake", "shown:OnEnable", "off:Awake"}))
      << "a switched-off component still wakes with its object";
  Step();
  EXPECT_EQ(Drain(), (Log{"shown:Start", "shown:Update"}));
  off.SetEnabled(true);
  EXPECT_EQ(Drain(), (Log{"off:OnEnable"}));
  Step();
  EXPECT_EQ(Drain(), (Log{"off:Start", "shown:Update", "off:Update"}));
}

// Adds a helper component to its own object on waking, as components that need a voice do.
class AddsProbeOnAwake : public engine::Behaviour<AddsProbeOnAwake> {
 public:
  static constexpr const char* kTypeName = "AddsProbeOnAwake";
  explicit AddsProbeOnAwake(Log* log) : log_(log) {}
  void Awake() override { gameObject().AddComponent<Probe>(log_, "added"); }

 private:
  Log* log_;
};

TEST_F(Lifecycle, ComponentAddedWhileItsObjectWakesGetsEachHookOnce) {
  engine::GameObject& till = scene.CreateObject("Till");
  till.SetActive(false);
  till.AddComponent<AddsProbeOnAwake>(&log);
  till.SetActive(true);
  EXPECT_EQ(Drain(), (Log{"added:Awake", "added:OnEnable"}));
  Step();
  EXPECT_EQ(Drain(), (Log{"added:Start", "added:Update"}));
}

TEST_F(Lifecycle, SwitchedOffBeforeItsFirstFrameStartsOnlyAfterSwitchingOnAgain) {
  Probe& probe = scene.CreateObject("Scale").AddComponent<Probe>(&log, "scale");
  probe.SetEnabled(false);
  Step(2);
  probe.SetEnabled(true);
  Drain();
  Step();
  EXPECT_EQ(Drain(), (Log{"scale:Start", "scale:Update"}));
}

// Notes its object's name every frame, so that copies renamed after copying are told apart.
class NameOnUpdate : public engine::Behaviour<NameOnUpdate> {
 public:
  static constexpr const char* kTypeName = "NameOnUpdate";
  explicit NameOnUpdate(Log* log) : log_(log) {}
  void Update() override { log_->push_back(gameObject().name); }

 private:
  Log* log_;
};

// Every frame's updates run in hierarchy order (parents before children, siblings in order),
// however objects came, went, moved, were copied or switched off and on since the last frame:
// the order the engine keeps is checked against a fresh walk of the tree after each change.
TEST_F(Lifecycle, UpdatesFollowTheHierarchyAfterEveryChange) {
  engine::GameObject& shop = scene.CreateObject("Shop");
  engine::GameObject& till = scene.CreateObject("Till");
  engine::GameObject& shelf = scene.CreateObject("Shelf", &shop);
  scene.CreateObject("Melon", &shelf).AddComponent<NameOnUpdate>(&log);
  scene.CreateObject("Pear", &shelf).AddComponent<NameOnUpdate>(&log);
  till.AddComponent<NameOnUpdate>(&log);
  scene.CreateObject("Bag", &till).AddComponent<NameOnUpdate>(&log);
  shop.AddComponent<NameOnUpdate>(&log);

  // The names in a depth-first walk of the active objects: the order updates must take.
  auto expected = [&] {
    Log order;
    scene.Walk([&](engine::GameObject& o) {
      if (auto* c = o.GetComponent<NameOnUpdate>(); c && c->enabled()) order.push_back(o.name);
      return true;
    });
    return order;
  };
  auto updates = [&] {
    Drain();
    Step();
    return Drain();
  };
  struct Change {
    const char* what;
    std::function<void()> make;
  };
  engine::GameObject* copy = nullptr;
  const Change changes[] = {
      {"nothing", [] {}},
      {"a child added under the first root",
       [&] { scene.CreateObject("Apple", &shop).AddComponent<NameOnUpdate>(&log); }},
      {"a shelf copied under the till",
       [&] {
         copy = &scene.Instantiate(shelf, &till);
         copy->name = "ShelfCopy";
         for (const auto& item : copy->children()) item->name += "Copy";
       }},
      {"the copy moved to the front root", [&] { copy->SetParent(&shop, true); }},
      {"the first shelf switched off", [&] { shelf.SetActive(false); }},
      {"an item of the copy destroyed", [&] { scene.Destroy(*copy->Child(0)); }},
      {"the shelf switched on again", [&] { shelf.SetActive(true); }},
      {"a probe switched off", [&] { till.GetComponent<NameOnUpdate>()->SetEnabled(false); }},
      {"the bag moved to the shelf", [&] { till.Child(0)->SetParent(&shelf, false); }},
      {"the probe switched on again", [&] { till.GetComponent<NameOnUpdate>()->SetEnabled(true); }},
      {"the whole till destroyed", [&] { scene.Destroy(till); }},
  };
  for (const Change& change : changes) {
    change.make();
    Step();  // components new in this frame start now and update from the next
    EXPECT_EQ(updates(), expected()) << "after " << change.what;
  }
}

engine::Routine CountForever(int& ticks) {
  for (;;) {
    co_await engine::WaitSeconds{0.1};
    ++ticks;
  }
}

TEST_F(Lifecycle, SwitchingTheObjectOffEndsItsRoutines) {
  engine::GameObject& shelf = scene.CreateObject("Shelf");
  engine::GameObject& item = scene.CreateObject("Item", &shelf);
  Probe& probe = item.AddComponent<Probe>(&log, "item");
  int ticks = 0;
  probe.StartRoutine("count", CountForever(ticks));
  Step(13);
  ASSERT_EQ(ticks, 2);

  shelf.SetActive(false);  // the parent, not the object itself
  EXPECT_EQ(probe.RunningRoutines("count"), 0);
  Step(30);
  shelf.SetActive(true);
  Step(30);
  EXPECT_EQ(ticks, 2);
}

}  // namespace
