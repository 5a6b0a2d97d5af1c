// Trigger contacts between box colliders: an item dragged over a drop zone, and contacts that
// end because one side is switched off.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/box_collider.h"
#include "engine/scene_fixture.h"

namespace {

using engine::Vec2;
using testing_engine::Probe;
using Log = std::vector<std::string>;

class Contacts : public testing_engine::SceneFixture {
 protected:
  void SetUp() override {
    engine::GameObject& canvas = MakeCanvas();
    basket = &MakeImage(canvas, "Basket", {300, 0}, {200, 200});  // world (940, 360)
    basket->GetComponent<engine::Image>()->raycastTarget = false;
    basketCollider = &basket->AddComponent<engine::BoxCollider2D>();
    basket->AddComponent<Probe>(&log, "basket");
    apple = &MakeImage(canvas, "Apple", {-300, 0}, {80, 80});  // world (340, 360)
    apple->AddComponent<testing_engine::Draggable>();
    apple->AddComponent<engine::BoxCollider2D>();
    apple->AddComponent<Probe>(&log, "apple");
    apple->AddComponent<Probe>(&log, "apple2");
  }
  // Contact notes since the last call, in a fixed order.
  Log Drain() {
    Log out;
    for (const std::string& line : log)
      if (line.find(":Enter ") != std::string::npos || line.find(":Exit ") != std::string::npos)
        out.push_back(line);
    log.clear();
    std::sort(out.begin(), out.end());
    return out;
  }

  Log log;
  engine::GameObject* basket = nullptr;
  engine::GameObject* apple = nullptr;
  engine::BoxCollider2D* basketCollider = nullptr;
};

const Log kEnter{"apple2:Enter Basket", "apple:Enter Basket", "basket:Enter Apple"};
const Log kExit{"apple2:Exit Basket", "apple:Exit Basket", "basket:Exit Apple"};

TEST_F(Contacts, DragAcrossAZoneReportsBeginAndEndOnceEachWhileHeld) {
  Press({340, 360});
  Log seen;
  // Overlapping while the apple's centre is within 140 of the basket's: x in (800, 1080).
  for (float x = 380; x <= 1200; x += 40) {
    MoveTo({x, 360});
    ASSERT_TRUE(scene.PointerHeld());
    Log now = Drain();
    if (x == 820) {
      EXPECT_EQ(now, kEnter) << "in the frame the apple arrives";
    }
    if (x == 1100) {
      EXPECT_EQ(now, kExit) << "in the frame the apple leaves";
    }
    seen.insert(seen.end(), now.begin(), now.end());
  }
  Step(2);
  Release({1200, 360});
  Step();
  Log all = kEnter;
  all.insert(all.end(), kExit.begin(), kExit.end());
  EXPECT_EQ(seen, all);
  EXPECT_EQ(Drain(), Log{});
}

TEST_F(Contacts, DroppedOnTheZoneStaysInContactAfterRelease) {
  Drag({340, 360}, {940, 360});
  EXPECT_EQ(Drain(), kEnter);
  Step(10);
  EXPECT_EQ(Drain(), Log{});
}

TEST_F(Contacts, SwitchingOneSideOffEndsTheContactOnce) {
  struct Case {
    const char* what;
    std::function<void(bool)> set;
  };
  const Case cases[] = {
      {"the zone's object", [&](bool on) { basket->SetActive(on); }},
      {"the item's object", [&](bool on) { apple->SetActive(on); }},
      {"the zone's collider", [&](bool on) { basketCollider->SetEnabled(on); }},
  };
  apple->SetPosition({900, 360, 0});
  Step();
  ASSERT_EQ(Drain(), kEnter);
  for (const Case& c : cases) {
    c.set(false);
    Step(3);
    EXPECT_EQ(Drain(), kExit) << c.what;
    c.set(true);
    Step(3);
    EXPECT_EQ(Drain(), kEnter) << c.what;
  }
}

// A contact whose object is destroyed ends without a word; whatever comes to the same place
// afterwards (most likely in the same memory) begins a contact of its own.
TEST_F(Contacts, AnItemDestroyedInContactLeavesRoomForTheNextOne) {
  apple->SetPosition({940, 360, 0});
  Step();
  ASSERT_EQ(Drain(), kEnter);
  scene.Destroy(*apple);
  Step(2);
  EXPECT_EQ(Drain(), Log{}) << "the destroyed apple's contact ends silently";
  engine::GameObject& pear = MakeImage(*basket->parent(), "Pear", {300, 0}, {80, 80});
  pear.AddComponent<engine::BoxCollider2D>();
  Step();
  EXPECT_EQ(Drain(), (Log{"basket:Enter Pear"}));
}

// Destroyed from an update, after that frame's contacts were solved: the pair is still listed
// then, and must leave the list before the object is freed at the end of the frame. Either
// side, whichever object's update does it. What comes to the same place at once (most likely
// in the freed memory) begins a contact of its own, and the sanitizer build reports any read
// of the freed object.
class DestroyOnUpdate : public engine::Behaviour<DestroyOnUpdate> {
 public:
  static constexpr const char* kTypeName = "DestroyOnUpdate";
  engine::GameObject* target = nullptr;
  void Update() override {
    if (target == nullptr) return;
    scene().Destroy(*target);
    target = nullptr;
  }
};

TEST_F(Contacts, EitherSideDestroyedFromAnUpdateEndsItsContactSilently) {
  struct Case {
    const char* what;
    bool zone;
    bool byItself;
  };
  const Case cases[] = {
      {"the item, by another object", false, false},
      {"the zone, by another object", true, false},
      {"the item, by itself", false, true},
      {"the zone, by itself", true, true},
  };
  engine::GameObject& canvas = *basket->parent();
  auto make = [&](bool zone) -> engine::GameObject& {
    engine::GameObject& o = MakeImage(canvas, zone ? "Zone" : "Item", {0, -250},
                                      zone ? engine::Vec2{200, 200} : engine::Vec2{80, 80});
    o.AddComponent<engine::BoxCollider2D>();
    o.AddComponent<Probe>(&log, zone ? "zone" : "item");
    return o;
  };
  const Log touching{"item:Enter Zone", "zone:Enter Item"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::GameObject& zone = make(true);
    engine::GameObject& item = make(false);
    engine::GameObject& doomed = c.zone ? zone : item;
    engine::GameObject& survivor = c.zone ? item : zone;
    Step(2);
    ASSERT_EQ(Drain(), touching);
    (c.byItself ? doomed : canvas).AddComponent<DestroyOnUpdate>().target = &doomed;
    Step();  // its first frame: solved, then destroyed in the update, freed at the end
    EXPECT_EQ(Drain(), Log{}) << "the destroyed object's contact ends silently";
    engine::GameObject& newcomer = make(c.zone);
    Step();
    EXPECT_EQ(Drain(), touching) << "the newcomer's own contact";
    scene.Destroy(survivor);
    scene.Destroy(newcomer);
    Step();
  }
}

// The pairs begin in hierarchy order, also after an object moved to another parent: the
// colliders' order follows the move.
TEST_F(Contacts, PairsBeginInHierarchyOrderAfterAMove) {
  engine::GameObject& canvas = *basket->parent();
  engine::GameObject& pear = MakeImage(canvas, "Pear", {-300, 200}, {80, 80});
  pear.AddComponent<engine::BoxCollider2D>();
  Step();
  ASSERT_EQ(Drain(), Log{});
  apple->SetParent(&pear, false);  // now after the pear in the walk
  apple->localPosition = {0, 0, 0};
  Step();
  log.clear();
  pear.SetPosition({940, 360, 0});
  apple->SetPosition({940, 360, 0});
  Step();
  // Unsorted: the order the hooks ran in.
  Log order;
  for (const std::string& line : log)
    if (line.rfind("basket:Enter", 0) == 0) order.push_back(line);
  EXPECT_EQ(order, (Log{"basket:Enter Pear", "basket:Enter Apple"}));
}

// One contact ending and another beginning in the same frame, so that as many pairs touch as
// before: both are reported.
TEST_F(Contacts, OnePairEndingAsAnotherBeginsReportsBoth) {
  engine::GameObject& pear = MakeImage(*basket->parent(), "Pear", {-300, 100}, {80, 80});
  pear.AddComponent<engine::BoxCollider2D>();
  apple->SetPosition({940, 360, 0});
  Step();
  ASSERT_EQ(Drain(), kEnter);
  apple->SetPosition({340, 360, 0});
  pear.SetPosition({940, 360, 0});
  Step();
  Log expected = kExit;
  expected.push_back("basket:Enter Pear");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Drain(), expected);
}

}  // namespace
