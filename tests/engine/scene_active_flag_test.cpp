// activeInHierarchy is kept as a flag instead of climbing to the root each time it is asked:
// whatever happens to a tree (switching on and off, moving under another parent, copying,
// destroying), the flag must say what the climb would.
#include <random>
#include <string>
#include <vector>

#include "engine/scene_fixture.h"

namespace {

using testing_engine::Probe;
using Log = std::vector<std::string>;

// The definition: active itself and not destroyed, and so is every parent.
bool ClimbedActive(const engine::GameObject& o) {
  for (const engine::GameObject* at = &o; at != nullptr; at = at->parent())
    if (!at->activeSelf() || at->destroyed()) return false;
  return true;
}

class ActiveFlag : public testing_engine::SceneFixture {
 protected:
  // Every object ever made, destroyed ones too while the scene still holds them.
  void Collect(engine::GameObject& o, std::vector<engine::GameObject*>& out) {
    out.push_back(&o);
    for (const auto& child : o.children()) Collect(*child, out);
  }
  std::vector<engine::GameObject*> All() {
    std::vector<engine::GameObject*> out;
    for (const auto& root : scene.roots()) Collect(*root, out);
    return out;
  }
  int Mismatches() {
    int wrong = 0;
    for (engine::GameObject* o : All()) wrong += o->activeInHierarchy() != ClimbedActive(*o);
    return wrong;
  }
};

TEST_F(ActiveFlag, FollowsEveryChangeOfTheTree) {
  std::mt19937 random(11);
  std::vector<engine::GameObject*> made;
  made.push_back(&scene.CreateObject("Root"));
  for (int step = 0; step < 3000; ++step) {
    std::vector<engine::GameObject*> live;
    for (engine::GameObject* o : All())
      if (!o->destroyed()) live.push_back(o);
    if (live.empty()) live.push_back(&scene.CreateObject("Root"));
    auto pick = [&] { return live[random() % live.size()]; };
    engine::GameObject* o = pick();
    switch (random() % 8) {
      case 0:
      case 1:
        scene.CreateObject("Child", random() % 4 ? o : nullptr);
        break;
      case 2:
      case 3:
        o->SetActive(!o->activeSelf());
        break;
      case 4: {
        engine::GameObject* under = pick();
        bool loop = false;  // never under itself or its own children
        for (engine::GameObject* at = under; at != nullptr; at = at->parent()) loop |= at == o;
        if (!loop) o->SetParent(random() % 5 ? under : nullptr, random() % 2);
        break;
      }
      case 5:
        if (live.size() < 60) scene.Instantiate(*o, random() % 3 ? pick() : nullptr);
        break;
      case 6:
        if (live.size() > 3) scene.Destroy(*o);
        break;
      case 7:
        Step();  // destroyed trees leave at the frame's end
        break;
    }
    ASSERT_EQ(Mismatches(), 0) << "after step " << step;
  }
}

TEST_F(ActiveFlag, ComponentsSeeTheFlagOfTheirNewPlace) {
  // A component switched on by moving its object out from under a hidden parent wakes and
  // starts; moved back, it is switched off and gets no more updates.
  Log log;
  engine::GameObject& hidden = scene.CreateObject("Hidden");
  hidden.SetActive(false);
  engine::GameObject& shown = scene.CreateObject("Shown");
  engine::GameObject& item = scene.CreateObject("Item", &hidden);
  engine::GameObject& label = scene.CreateObject("Label", &item);
  label.AddComponent<Probe>(&log, "label");
  Step();
  EXPECT_EQ(log, Log{});
  item.SetParent(&shown, false);
  EXPECT_TRUE(label.activeInHierarchy());
  Step();
  EXPECT_EQ(log, (Log{"label:Awake", "label:OnEnable", "label:Start", "label:Update"}));
  log.clear();
  item.SetParent(&hidden, false);
  Step();
  EXPECT_EQ(log, (Log{"label:OnDisable"}));
  // A copy of the hidden item placed under a shown parent is live at once.
  engine::GameObject& copy = scene.Instantiate(item, &shown);
  EXPECT_TRUE(copy.Child(0)->activeInHierarchy());
  EXPECT_FALSE(item.Child(0)->activeInHierarchy());
}

TEST_F(ActiveFlag, DestroyedBeforeTheirFirstFrameNeverStartAndTheRestDo) {
  // Many objects destroyed in one frame while still waiting for their first frame: none may be
  // started (their components are freed), each survivor starts once and keeps its place.
  Log log;
  engine::GameObject& shelf = scene.CreateObject("Shelf");
  std::vector<engine::GameObject*> items;
  for (int i = 0; i < 12; ++i) {
    engine::GameObject& item = scene.CreateObject("Item" + std::to_string(i), &shelf);
    item.AddComponent<Probe>(&log, std::to_string(i));
    items.push_back(&item);
  }
  for (int i = 0; i < 12; i += 3) scene.Destroy(*items[i]);
  EXPECT_FALSE(items[0]->activeInHierarchy());
  Step();  // destroyed ones leave at the end of this frame, after the others started
  Step();
  std::vector<std::string> names;
  for (const auto& child : shelf.children()) names.push_back(child->name);
  EXPECT_EQ(names, (std::vector<std::string>{"Item1", "Item2", "Item4", "Item5", "Item7", "Item8",
                                             "Item10", "Item11"}));
  int starts = 0;
  for (const std::string& line : log) {
    const bool start = line.ends_with(":Start");
    starts += start;
    const int n = std::stoi(line.substr(0, line.find(':')));
    if (n % 3 == 0) {
      EXPECT_FALSE(start || line.ends_with(":Update")) << line;
    }
  }
  EXPECT_EQ(starts, 8);
}

}  // namespace
