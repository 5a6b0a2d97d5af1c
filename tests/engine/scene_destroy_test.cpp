// Destroying objects: handles read none at once, the tree leaves at the end of the frame, and
// nothing timed of it ever runs again.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene_fixture.h"

namespace {

using engine::GameObject;
using engine::Handle;
using testing_engine::Probe;
using Log = std::vector<std::string>;

bool Has(const Log& log, const std::string& line) {
  return std::find(log.begin(), log.end(), line) != log.end();
}

class OnUpdate : public engine::Behaviour<OnUpdate> {
 public:
  static constexpr const char* kTypeName = "OnUpdate";
  std::function<void()> fn;
  void Update() override {
    if (fn) fn();
  }
};

class Destroy : public testing_engine::SceneFixture {
 protected:
  void SetUp() override {
    GameObject& canvas = MakeCanvas();
    basket = &scene.CreateObject("Basket", &canvas);
    basket->AddComponent<Probe>(&log, "basket");
    GameObject& apple = scene.CreateObject("Apple", basket);
    appleProbe = &apple.AddComponent<Probe>(&log, "apple");
    Step();
    log.clear();
  }
  Log log;
  GameObject* basket = nullptr;
  Probe* appleProbe = nullptr;
};

TEST_F(Destroy, HandlesReadNoneAtOnceTheTreeGoesAtTheFrameEnd) {
  Handle<GameObject> basketRef = basket;
  Handle<GameObject> appleRef = basket->Find("Apple");
  Handle<Probe> probeRef = appleProbe;
  GameObject* canvas = scene.FindPath("Canvas");

  scene.Destroy(*basket);
  EXPECT_FALSE(basketRef);
  EXPECT_FALSE(appleRef);
  EXPECT_EQ(probeRef.get(), nullptr);
  EXPECT_TRUE(Has(log, "apple:OnDisable"));
  EXPECT_FALSE(Has(log, "apple:OnDestroy")) << "OnDestroy waits for the end of the frame";
  EXPECT_EQ(scene.FindPath("Canvas/Basket"), nullptr);

  log.clear();
  Step();
  EXPECT_EQ(log, (Log{"basket:OnDestroy", "apple:OnDestroy"})) << "no Update after Destroy";
  EXPECT_EQ(canvas->ChildCount(), 0);
  EXPECT_EQ(scene.FindPath("Canvas/Basket/Apple"), nullptr);
}

TEST_F(Destroy, DestroyedMidFrameIsGoneWhenTheFrameEnds) {
  Handle<GameObject> seen;
  bool readNone = false;
  GameObject& killer = scene.CreateObject("Killer");
  killer.AddComponent<OnUpdate>().fn = [&] {
    if (!seen)
      seen = basket;  // first Update: remember; second: destroy
    else if (!readNone) {
      scene.Destroy(*basket);
      readNone = !seen;
    }
  };
  Step();  // the killer starts and remembers the basket
  ASSERT_TRUE(seen);
  Step();  // and destroys it
  EXPECT_TRUE(readNone);
  EXPECT_TRUE(Has(log, "basket:OnDestroy"));
  EXPECT_TRUE(Has(log, "apple:OnDestroy"));
  EXPECT_EQ(scene.FindPath("Canvas/Basket"), nullptr);
  EXPECT_EQ(scene.FindPath("Canvas")->ChildCount(), 0);
}

TEST_F(Destroy, NeverWokenObjectsGetNoOnDestroy) {
  GameObject& hidden = scene.CreateObject("Hidden");
  hidden.SetActive(false);
  hidden.AddComponent<Probe>(&log, "hidden");
  scene.Destroy(hidden);
  Step();
  for (const std::string& line : log) EXPECT_NE(line.rfind("hidden:", 0), 0u) << line;
  EXPECT_EQ(scene.FindPath("Hidden"), nullptr);
}

// Schedules more work from its disable hook, as a component tidying up might: a callback of
// its own and a routine on `host`, which may be a component of its parent.
class Rescheduler : public engine::Behaviour<Rescheduler> {
 public:
  static constexpr const char* kTypeName = "Rescheduler";
  int* runs = nullptr;
  engine::Component* host = this;
  void OnDisable() override {
    Invoke("again", 0, [this] { ++*runs; });
    host->StartRoutine("again", Again(runs));
  }
  static engine::Routine Again(int* runs) {
    co_await engine::WaitSeconds{0};
    ++*runs;
  }
};

engine::Routine Forever(int& runs) {
  for (;;) {
    co_await engine::WaitSeconds{0.1};
    ++runs;
  }
}

TEST_F(Destroy, NothingTimedOfADestroyedObjectRunsAgain) {
  int runs = 0;
  appleProbe->StartRoutine("roll", Forever(runs));
  appleProbe->InvokeRepeating("shine", 0.1f, 0.1f, [&] { ++runs; });
  appleProbe->Invoke("fall", 0.2f, [&] { ++runs; });
  Rescheduler& outer = basket->AddComponent<Rescheduler>();
  outer.runs = &runs;
  Rescheduler& inner = basket->Find("Apple")->AddComponent<Rescheduler>();
  inner.runs = &runs;
  inner.host = &outer;  // its disable hook runs after the parent's
  scene.Destroy(*basket);
  Step(60);
  EXPECT_EQ(runs, 0);
}

}  // namespace
