// A screen held upright: only the picture that asks to turn the device is drawn, no touch or
// key reaches the hidden game, play stands still, and turning the device back brings all of it
// back as it was.
#include <algorithm>
#include <string>

#include "engine/scene_fixture.h"
#include "engine/turn_device_picture.h"

namespace {

using engine::backend::DrawItem;
using testing_engine::Draggable;

constexpr engine::Color kMarker{12, 34, 56, 255};

class Portrait : public testing_engine::SceneFixture {
 protected:
  void SetUp() override {
    engine::GameObject& canvas = MakeCanvas();
    engine::GameObject& picture = MakeImage(canvas, "Picture", {0, 0}, {300, 200});
    picture.GetComponent<engine::Image>()->color = kMarker;
    MakeButton(canvas, "Ok", {-400, 0}, {200, 100}, clicks).key = '\r';
    item = &MakeImage(canvas, "Item", {400, 0}, {100, 100}).AddComponent<Draggable>();
    Step();
  }
  bool GameDrawn() {
    const auto& items = scene.LastDrawList().items;
    return std::any_of(items.begin(), items.end(),
                       [](const DrawItem& i) { return i.color == kMarker; });
  }
  void Upright() { scene.SetScreenSize({720, 1280}); }
  void Sideways() { scene.SetScreenSize({1280, 720}); }
  void Key(char key) {
    engine::backend::InputEvent e;
    e.type = EventType::Key;
    e.key = key;
    Send({e});
  }

  int clicks = 0;
  Draggable* item = nullptr;
};

TEST_F(Portrait, UprightOnlyThePictureIsDrawn) {
  ASSERT_TRUE(GameDrawn());
  Upright();
  Step();
  EXPECT_FALSE(GameDrawn());
  engine::backend::Frame expected;
  engine::DrawTurnDevicePicture(expected);
  EXPECT_EQ(scene.LastDrawList(), expected);
  EXPECT_FALSE(expected.items.empty());
  for (const DrawItem& i : expected.items) EXPECT_NE(i.kind, DrawItem::Kind::Text);  // no words

  Sideways();
  Step();
  EXPECT_TRUE(GameDrawn());
  EXPECT_EQ(scene.LastDrawList().clear, engine::backend::Frame{}.clear);
}

TEST_F(Portrait, UprightNothingReachesTheGameAndPlayStandsStill) {
  Upright();
  Step();
  const double before = scene.time().time;
  Tap({240, 360});  // where the button stands in landscape
  Key('\r');
  Send({{EventType::BackKey, 0, 0}});
  EXPECT_FALSE(scene.BackKeyDown());
  Step(30);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(scene.time().time, before);
  // A still picture: the window may sleep until the device is turned, whatever would come due.
  item->Invoke("soon", 0.5f, [] {});
  EXPECT_FALSE(scene.Busy(0.1));
  EXPECT_GT(scene.SecondsUntilDue(), 1e9);

  Sideways();
  Step();
  Tap({240, 360});
  Key('\r');
  EXPECT_EQ(clicks, 2);
  EXPECT_GT(scene.time().time, before);
}

TEST_F(Portrait, TurningUprightMidDragLetsGoOfTheItem) {
  Press({1040, 360});
  MoveTo({900, 300});
  ASSERT_EQ(item->begins, 1);
  Upright();
  Step();
  EXPECT_EQ(item->ends, 1);
  EXPECT_EQ(item->taps, 0);
  EXPECT_FALSE(scene.PointerHeld());
}

}  // namespace
