// The finger: window pixels to canvas, which control a tap reaches, and telling taps from drags.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene_fixture.h"

namespace {

using engine::Vec2;
using testing_engine::Draggable;

constexpr Vec2 kCentre{640, 360};

class Input : public testing_engine::SceneFixture {
 protected:
  engine::GameObject& canvas = MakeCanvas();
};

TEST_F(Input, TapGoesToTheTopmostRaycastTarget) {
  int below = 0, ok = 0;
  MakeButton(canvas, "Buy", {0, 0}, {200, 100}, below);
  engine::GameObject& popup = scene.CreateObject("Popup", &canvas);
  popup.size = {1280, 720};
  engine::Image& backdrop =
      *MakeImage(popup, "Backdrop", {0, 0}, {1280, 720}).GetComponent<engine::Image>();
  MakeButton(popup, "Ok", {0, -200}, {200, 100}, ok);

  struct Case {
    const char* what;
    bool popupShown;
    bool backdropCatches;
    Vec2 at;
    int below, ok;
  };
  const Case cases[] = {
      {"the backdrop blocks the button beneath", true, true, kCentre, 0, 0},
      {"the pop-up's own button is on top", true, true, {640, 160}, 0, 1},
      {"a backdrop that is no raycast target lets taps through", true, false, kCentre, 1, 0},
      {"a hidden pop-up blocks nothing", false, true, kCentre, 1, 0},
  };
  for (const Case& c : cases) {
    popup.SetActive(c.popupShown);
    backdrop.raycastTarget = c.backdropCatches;
    below = ok = 0;
    Tap(c.at);
    EXPECT_EQ(below, c.below) << c.what;
    EXPECT_EQ(ok, c.ok) << c.what;
  }
}

TEST_F(Input, CanvasWithTheHigherSortOrderIsOnTop) {
  int consent = 0, game = 0;
  engine::GameObject& consentCanvas = MakeCanvas(10);  // made first, sorted above
  consentCanvas.name = "ConsentCanvas";
  engine::GameObject& gameCanvas = MakeCanvas(0);
  MakeButton(consentCanvas, "Agree", {0, 0}, {300, 100}, consent);
  MakeButton(gameCanvas, "Play", {0, 0}, {300, 100}, game);
  Tap(kCentre);
  EXPECT_EQ(consent, 1);
  EXPECT_EQ(game, 0);
}

TEST_F(Input, PopupScaledToNothingCatchesNoTaps) {
  // Pop-ups grow from scale 0; until they do, what is beneath must still answer.
  int below = 0;
  MakeButton(canvas, "Buy", {0, 0}, {200, 100}, below);
  engine::GameObject& popup = MakeImage(canvas, "Popup", {0, 0}, {1280, 720});
  popup.localScale = {0, 0, 1};
  Tap(kCentre);
  EXPECT_EQ(below, 1);
  popup.localScale = {1, 1, 1};
  Tap(kCentre);
  EXPECT_EQ(below, 1);
}

TEST_F(Input, SwitchedOffButtonPassesTheTapUpNonInteractableSwallowsIt) {
  int card = 0, buy = 0;
  MakeButton(canvas, "Card", {0, 0}, {400, 400}, card);
  engine::Button& button =
      MakeButton(*scene.FindPath("Canvas/Card"), "Buy", {0, 0}, {100, 100}, buy);
  struct Case {
    const char* what;
    bool enabled, interactable;
    int buy, card;
  };
  const Case cases[] = {
      {"normal", true, true, 1, 0},
      {"component switched off", false, true, 0, 1},
      {"not interactable", true, false, 0, 0},
      {"switched off and not interactable", false, false, 0, 1},
  };
  for (const Case& c : cases) {
    button.SetEnabled(c.enabled);
    button.interactable = c.interactable;
    buy = card = 0;
    Tap(kCentre);
    EXPECT_EQ(buy, c.buy) << c.what;
    EXPECT_EQ(card, c.card) << c.what;
  }
}

TEST_F(Input, ATapIsNoDragAndADragIsNoTap) {
  engine::GameObject& apple = MakeImage(canvas, "Apple", {0, 0}, {100, 100});
  Draggable& drag = apple.AddComponent<Draggable>();
  struct Case {
    float distance;
    int taps, begins, ends;
  };
  // Moving no more than 10 canvas units between press and release is still a tap.
  const Case cases[] = {{0, 1, 0, 0}, {6, 1, 0, 0}, {10, 1, 0, 0}, {11, 0, 1, 1}, {80, 0, 1, 1}};
  for (const Case& c : cases) {
    apple.localPosition = {0, 0, 0};
    drag.taps = drag.begins = drag.moves = drag.ends = 0;
    Vec2 end = kCentre + Vec2{c.distance, 0};
    Press(kCentre);
    MoveTo(end);
    Release(end);
    EXPECT_EQ(drag.taps, c.taps) << c.distance;
    EXPECT_EQ(drag.begins, c.begins) << c.distance;
    EXPECT_EQ(drag.ends, c.ends) << c.distance;
    EXPECT_FALSE(scene.PointerHeld());
  }
}

TEST_F(Input, ADragStartsAfterAboutThreeMillimetresOfTheRealScreen) {
  engine::GameObject& apple = MakeImage(canvas, "Apple", {0, 0}, {200, 200});
  Draggable& drag = apple.AddComponent<Draggable>();
  struct Case {
    const char* what;
    Vec2 window;        // window pixels
    float pixelsPerMm;  // 0: the front end cannot say
    float slide;        // canvas units (the fixture's points are on the canvas)
    bool drags;
  };
  // 3 mm at 10 px/mm is 30 window pixels: 30 canvas units in a 1280x720 window, 15 in one
  // twice as large. Never under 10 canvas units, however coarse the screen.
  const Case cases[] = {
      {"unknown density: 10 units", {1280, 720}, 0, 9, false},
      {"unknown density: past 10 units", {1280, 720}, 0, 12, true},
      {"a phone's finger wobble", {1280, 720}, 10, 25, false},
      {"past 3 mm", {1280, 720}, 10, 32, true},
      {"a window twice as large, under 3 mm", {2560, 1440}, 10, 13, false},
      {"a window twice as large, past 3 mm", {2560, 1440}, 10, 17, true},
      {"a coarse screen keeps the 10 units", {1280, 720}, 2, 9, false},
  };
  for (const Case& c : cases) {
    scene.SetScreenSize(c.window);
    scene.SetPixelsPerMm(c.pixelsPerMm);
    apple.localPosition = {0, 0, 0};
    drag.taps = drag.begins = drag.ends = 0;
    const Vec2 end = kCentre + Vec2{c.slide, 0};
    Press(kCentre);
    MoveTo(end);
    Release(end);
    EXPECT_EQ(drag.begins, c.drags ? 1 : 0) << c.what;
    EXPECT_EQ(drag.taps, c.drags ? 0 : 1) << c.what;
  }
}

// A piece lifted by a tap, as the till's pieces are: it holds the taps until it lets go.
class Holder : public engine::Behaviour<Holder> {
 public:
  static constexpr const char* kTypeName = "Holder";
  bool keep = false;  // whether a held tap stops at the holder
  int held = 0, cancelled = 0;
  bool OnHeldTap(const engine::PointerEvent&) override {
    ++held;
    scene().ReleaseTaps(*this);
    return keep;
  }
  void OnHoldCancelled() override { ++cancelled; }
};

TEST_F(Input, ALiftedPieceHearsTheNextTapFirstWhereverItLands) {
  int clicks = 0;
  MakeButton(canvas, "Pay", {-300, 0}, {200, 200}, clicks);
  Holder& holder = MakeImage(canvas, "Coin", {300, 0}, {100, 100}).AddComponent<Holder>();
  engine::GameObject& apple = MakeImage(canvas, "Apple", {0, 200}, {100, 100});
  Draggable& drag = apple.AddComponent<Draggable>();
  struct Case {
    const char* what;
    bool keep;
    Vec2 tap;
    int held, clicks;
  };
  const Case cases[] = {
      {"a tap on nothing still reaches the holder", false, {640, 100}, 1, 0},
      {"one on a button goes on to it", false, {340, 360}, 1, 1},
      {"unless the holder keeps it", true, {340, 360}, 1, 0},
  };
  for (const Case& c : cases) {
    holder.held = 0;
    clicks = 0;
    holder.keep = c.keep;
    scene.HoldTaps(holder);
    Tap(c.tap);
    EXPECT_EQ(holder.held, c.held) << c.what;
    EXPECT_EQ(clicks, c.clicks) << c.what;
    EXPECT_EQ(scene.TapHolder(), nullptr) << c.what;
  }
  // A drag that begins anywhere sends the held piece back first.
  scene.HoldTaps(holder);
  Press({640, 560});
  MoveTo({700, 560});
  EXPECT_EQ(drag.begins, 1);
  EXPECT_EQ(holder.cancelled, 1);
  EXPECT_EQ(scene.TapHolder(), nullptr);
  Release({700, 560});
  // A second piece lifted sends the first back.
  Holder& other = MakeImage(canvas, "Note", {300, -200}, {100, 100}).AddComponent<Holder>();
  scene.HoldTaps(holder);
  scene.HoldTaps(other);
  EXPECT_EQ(holder.cancelled, 2);
  EXPECT_EQ(scene.TapHolder(), &other);
}

TEST_F(Input, DragMovesBetweenBeginAndEnd) {
  engine::GameObject& apple = MakeImage(canvas, "Apple", {0, 0}, {100, 100});
  Draggable& drag = apple.AddComponent<Draggable>();
  Press(kCentre);
  MoveTo({700, 360});
  EXPECT_EQ(drag.begins, 1);
  EXPECT_EQ(drag.moves, 1) << "the move that begins a drag also moves it";
  MoveTo({900, 300});
  MoveTo({1000, 200});
  EXPECT_EQ(drag.begins, 1);
  EXPECT_EQ(drag.moves, 3);
  EXPECT_EQ(drag.ends, 0);
  EXPECT_EQ(apple.position(), (engine::Vec3{1000, 200, 0}));
  Release({1000, 200});
  EXPECT_EQ(drag.ends, 1);
  EXPECT_EQ(drag.taps, 0);
}

TEST_F(Input, AFingerLiftedOnThePressedControlTapsItHoweverFarItSlidInside) {
  int clicks = 0;
  MakeButton(canvas, "Pay", {0, 0}, {400, 400}, clicks);
  struct Case {
    const char* what;
    std::vector<Vec2> moves;
    Vec2 release;
    int clicks;
  };
  const Case cases[] = {
      {"a wobble", {{645, 363}}, {643, 361}, 1},
      {"slid away and back", {{720, 360}}, kCentre, 1},
      {"slid within the button", {{700, 400}}, {740, 420}, 1},
      {"lifted far from the press with no move between", {}, {760, 360}, 1},
      {"slid off the button and lifted there", {{900, 360}}, {900, 360}, 0},
      {"lifted over nothing", {}, {100, 100}, 0},
  };
  for (const Case& c : cases) {
    clicks = 0;
    Press(kCentre);
    for (Vec2 m : c.moves) MoveTo(m);
    Release(c.release);
    EXPECT_EQ(clicks, c.clicks) << c.what;
  }
}

TEST_F(Input, WindowPixelsMapToTheLetterboxedCanvas) {
  struct Case {
    Vec2 window;
    Vec2 screen;
    Vec2 world;
  };
  const Case cases[] = {
      {{1280, 720}, {640, 360}, {640, 360}},
      {{1280, 720}, {0, 0}, {0, 720}},
      {{1280, 720}, {1280, 720}, {1280, 0}},
      // Square window: the canvas 1000x562.5 pixels, bars of 218.75 above and below.
      {{1000, 1000}, {500, 500}, {640, 360}},
      {{1000, 1000}, {0, 218.75f}, {0, 720}},
      {{1000, 1000}, {1000, 781.25f}, {1280, 0}},
      // Wide window: bars left and right.
      {{2000, 720}, {1000, 360}, {640, 360}},
      {{2000, 720}, {360, 0}, {0, 720}},
      {{2000, 720}, {1640, 720}, {1280, 0}},
      {{640, 360}, {320, 180}, {640, 360}},
  };
  for (const Case& c : cases) {
    scene.SetScreenSize(c.window);
    Vec2 world = scene.ScreenToWorld(c.screen);
    EXPECT_FLOAT_EQ(world.x, c.world.x) << c.window.x << "x" << c.window.y;
    EXPECT_FLOAT_EQ(world.y, c.world.y) << c.window.x << "x" << c.window.y;
    Vec2 back = scene.WorldToScreen(c.world);
    EXPECT_FLOAT_EQ(back.x, c.screen.x) << c.window.x << "x" << c.window.y;
    EXPECT_FLOAT_EQ(back.y, c.screen.y) << c.window.x << "x" << c.window.y;
  }
}

TEST_F(Input, TapsInWindowPixelsReachControlsAndTheBarsReachNothing) {
  int background = 0, corner = 0;
  MakeButton(canvas, "Background", {0, 0}, {1280, 720}, background);
  MakeButton(canvas, "Corner", {-540, 260}, {100, 100}, corner);  // world (100, 620)
  struct Case {
    Vec2 window;
    Vec2 pixel;
    int background, corner;
  };
  const Case cases[] = {
      {{1000, 1000}, {500, 500}, 1, 0}, {{1000, 1000}, {78, 297}, 0, 1},
      {{1000, 1000}, {78, 100}, 0, 0},   // in the bar above the canvas
      {{1000, 1000}, {500, 900}, 0, 0},  // in the bar below
      {{2000, 720}, {1000, 360}, 1, 0}, {{2000, 720}, {460, 100}, 0, 1},
      {{2000, 720}, {200, 100}, 0, 0},  // in the bar on the left
  };
  for (const Case& c : cases) {
    scene.SetScreenSize(c.window);
    background = corner = 0;
    Send({{EventType::PointerDown, c.pixel.x, c.pixel.y},
          {EventType::PointerUp, c.pixel.x, c.pixel.y}});
    EXPECT_EQ(background, c.background) << c.window.x << "x" << c.window.y << " at " << c.pixel.x;
    EXPECT_EQ(corner, c.corner) << c.window.x << "x" << c.window.y << " at " << c.pixel.x;
  }
}

}  // namespace

namespace {

class Keys : public testing_engine::SceneFixture {
 protected:
  engine::GameObject& canvas = MakeCanvas();
  void Key(char key) {
    engine::backend::InputEvent e;
    e.type = EventType::Key;
    e.key = key;
    Send({e});
  }
};

TEST_F(Keys, AKeyTapsItsButtonOnlyWhereAFingerCould) {
  int five = 0, other = 0;
  engine::Button& button = MakeButton(canvas, "Key5", {0, 0}, {100, 100}, five);
  button.key = '5';
  MakeButton(canvas, "Key6", {200, 0}, {100, 100}, other).key = '6';
  engine::GameObject& cover = MakeImage(canvas, "Cover", {0, 0}, {300, 300});
  cover.SetActive(false);

  struct Case {
    const char* what;
    std::function<void()> arrange;
    char key;
    int five;
  };
  const Case cases[] = {
      {"its own key", [] {}, '5', 1},
      {"another key", [] {}, '7', 0},
      {"covered, the cover takes the tap", [&] { cover.SetActive(true); }, '5', 0},
      {"switched off", [&] { button.SetEnabled(false); }, '5', 0},
      {"not interactable", [&] { button.interactable = false; }, '5', 0},
      {"hidden", [&] { button.gameObject().SetActive(false); }, '5', 0},
      {"while a finger is down",
       [&] {
         Press({900, 600});
       },
       '5', 0},
  };
  for (const Case& c : cases) {
    five = other = 0;
    cover.SetActive(false);
    button.SetEnabled(true);
    button.interactable = true;
    button.gameObject().SetActive(true);
    c.arrange();
    Key(c.key);
    if (scene.PointerHeld()) Release({900, 600});
    EXPECT_EQ(five, c.five) << c.what;
    EXPECT_EQ(other, 0) << c.what;
  }
}

}  // namespace

namespace {

class Ripple : public testing_engine::SceneFixture {
 protected:
  engine::GameObject& canvas = MakeCanvas();
  // The drawn items centred on a canvas point (origin bottom-left, y up).
  int ItemsCentredOn(Vec2 world) {
    int n = 0;
    for (const auto& item : scene.LastDrawList().items) {
      const float cx = item.rect.x + item.rect.w / 2;
      const float cy = engine::backend::kCanvasHeight - (item.rect.y + item.rect.h / 2);
      if (std::abs(cx - world.x) < 0.5f && std::abs(cy - world.y) < 0.5f) ++n;
    }
    return n;
  }
};

TEST_F(Ripple, EveryTouchShowsInItsOwnFrameEvenOnNothing) {
  MakeImage(canvas, "Backdrop", {0, 0}, {1280, 720}).GetComponent<engine::Image>()->raycastTarget =
      false;
  Step();
  const Vec2 at{300, 200};
  ASSERT_EQ(ItemsCentredOn(at), 0);
  Tap(at);
  EXPECT_EQ(ItemsCentredOn(at), 1);
  // A window keeps drawing while it grows, and may sleep again once it has gone.
  EXPECT_TRUE(scene.Busy(0));
  EXPECT_EQ(scene.SecondsUntilDue(), 0);
  Step(30);  // half a second
  EXPECT_EQ(ItemsCentredOn(at), 0);
  EXPECT_FALSE(scene.Busy(0));
  EXPECT_GT(scene.SecondsUntilDue(), 1);
}

}  // namespace
