// The whole picture of every screen, as a child sees it: words that can be read against what
// they are drawn on, the lightbulb where it hides nothing, controls big enough for a finger.
#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/state_dump.h"
#include "engine/backend/backend.h"
#include "screen_tour.h"

namespace testing_game {
namespace {

using engine::Color;
using engine::backend::DrawItem;

// Relative luminance of an sRGB colour, 0 (black) to 1 (white).
double Luminance(double r, double g, double b) {
  auto channel = [](double v) {
    v /= 255.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(r) + 0.7152 * channel(g) + 0.0722 * channel(b);
}

struct Rgb {
  double r, g, b;
};

Rgb Over(Rgb under, Color c) {
  const double a = c.a / 255.0;
  return {c.r * a + under.r * (1 - a), c.g * a + under.g * (1 - a), c.b * a + under.b * (1 - a)};
}

double Contrast(Rgb a, Rgb b) {
  double la = Luminance(a.r, a.g, a.b), lb = Luminance(b.r, b.g, b.b);
  if (la < lb) std::swap(la, lb);
  return (la + 0.05) / (lb + 0.05);
}

bool Inside(const DrawItem& shape, double x, double y) {
  engine::Rect r = shape.clipped ? shape.clip : shape.rect;
  if (x < r.x || y < r.y || x > r.x + r.w || y > r.y + r.h) return false;
  // Outside a rounded corner is not painted.
  const double radius = std::min<double>(shape.radius, std::min(shape.rect.w, shape.rect.h) / 2);
  const double cx =
      std::clamp<double>(x, shape.rect.x + radius, shape.rect.x + shape.rect.w - radius);
  const double cy =
      std::clamp<double>(y, shape.rect.y + radius, shape.rect.y + shape.rect.h - radius);
  return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius;
}

// The colour painted at a point by the shapes that come before item `upTo` in the frame.
Rgb PaintedBeneath(const engine::backend::Frame& frame, size_t upTo, double x, double y) {
  Rgb painted{double(frame.clear.r), double(frame.clear.g), double(frame.clear.b)};
  for (size_t i = 0; i < upTo; ++i) {
    const DrawItem& item = frame.items[i];
    if (item.kind == DrawItem::Kind::Shape && Inside(item, x, y))
      painted = Over(painted, item.color);
  }
  return painted;
}

size_t Letters(const std::string& text) {
  size_t n = 0;
  for (unsigned char c : text) n += (c & 0xC0) != 0x80 ? 1 : 0;
  return n;
}

class LooksTest : public ScreenTour {};

// Every label against what lies beneath it, at its middle and towards both ends of its words:
// 4.5:1, or 3:1 for big bold words (24 px and more).
TEST_P(LooksTest, EveryLabelCanBeReadAgainstWhatItIsDrawnOn) {
  ASSERT_NO_FATAL_FAILURE(Reach());
  const engine::backend::Frame& frame = scene.LastDrawList();
  int labels = 0;
  for (size_t i = 0; i < frame.items.size(); ++i) {
    const DrawItem& text = frame.items[i];
    if (text.kind != DrawItem::Kind::Text || text.color.a == 0) continue;
    ++labels;
    const double needed = text.bold && text.fontSize >= 24 ? 3.0 : 4.5;
    const double cx = text.rect.x + text.rect.w / 2, cy = text.rect.y + text.rect.h / 2;
    const double half =
        std::min<double>(text.rect.w / 2, Letters(text.text) * text.fontSize * 0.28);
    for (double dx : {0.0, -0.7 * half, 0.7 * half}) {
      const Rgb under = PaintedBeneath(frame, i, cx + dx, cy);
      const double ratio = Contrast(Over(under, text.color), under);
      EXPECT_GE(ratio, needed) << '"' << text.text << "\" at (" << cx + dx << ", " << cy
                               << ") in colour " << int(text.color.r) << "," << int(text.color.g)
                               << "," << int(text.color.b) << " on " << int(under.r) << ","
                               << int(under.g) << "," << int(under.b);
    }
  }
  EXPECT_GT(labels, 0) << "a screen with no words to check";
}

using Box = std::array<float, 4>;  // x, y, w, h; origin top-left, y down

Box RectOf(const nlohmann::json& entry) {
  return {entry["rect"][0], entry["rect"][1], entry["rect"][2], entry["rect"][3]};
}
bool Overlap(const Box& a, const Box& b) {
  return a[0] < b[0] + b[2] && b[0] < a[0] + a[2] && a[1] < b[1] + b[3] && b[1] < a[1] + a[3];
}
bool Holds(const Box& outer, const Box& inner) {
  const float cx = inner[0] + inner[2] / 2, cy = inner[1] + inner[3] / 2;
  return outer[0] <= cx && cx <= outer[0] + outer[2] && outer[1] <= cy && cy <= outer[1] + outer[3];
}

// The lightbulb stands over every screen it is shown on; from the dump's rectangles, it hides no
// control, no word, no picture and no pill or sign that holds words (it may lie on a plain
// background, a stripe of decoration or a big card).
TEST_P(LooksTest, TheLightbulbCoversNothing) {
  ASSERT_NO_FATAL_FAILURE(Reach());
  const nlohmann::json dump = app::DumpState(scene);
  std::vector<nlohmann::json> shown;
  const nlohmann::json* bulb = nullptr;
  // Only the game's canvas lies beneath the lightbulb; the consent, ad and gate canvases cover it.
  for (const nlohmann::json& o : dump["objects"]) {
    if (!o["active"].get<bool>()) continue;
    const std::string path = o["path"];
    if (path == "Overlay/lightbulb")
      bulb = &o;
    else if (path.rfind("Canvas/", 0) == 0)
      shown.push_back(o);
  }
  ASSERT_EQ(dump["state"]["lightbulb"].get<bool>(), bulb != nullptr);
  if (bulb == nullptr) return;
  std::vector<Box> words;
  for (const nlohmann::json& o : shown)
    if (o.contains("text") && !o["text"].get<std::string>().empty()) words.push_back(RectOf(o));
  const Box b = RectOf(*bulb);
  for (const nlohmann::json& o : shown) {
    const Box r = RectOf(o);
    bool matters = o.contains("text") && !o["text"].get<std::string>().empty();
    matters = matters || o["components"].dump().find("Button") != std::string::npos;
    matters = matters || o.contains("glyph");
    if (!matters && o.contains("fill") && r[2] * r[3] < 400 * 200)
      for (const Box& w : words) matters = matters || Holds(r, w);
    EXPECT_FALSE(matters && Overlap(b, r))
        << "the lightbulb covers " << o["path"].get<std::string>();
  }
}

// A finger at the edge of a phone often misses, and a case covers the edge: every control of
// the play screens' HUD, and the lightbulb over every screen, stands at least 8 px inside it.
TEST_P(LooksTest, EveryHudControlStandsClearOfTheEdges) {
  ASSERT_NO_FATAL_FAILURE(Reach());
  const nlohmann::json dump = app::DumpState(scene);
  for (const nlohmann::json& o : dump["objects"]) {
    const std::string path = o["path"];
    if (!o["active"].get<bool>()) continue;
    const bool bulb = path == "Overlay/lightbulb";
    if (!bulb && path.find("/HUD/") == std::string::npos) continue;
    if (!bulb && o["components"].dump().find("Button") == std::string::npos) continue;
    const Box r = RectOf(o);
    EXPECT_GE(r[0], 8) << path;
    EXPECT_GE(r[1], 8) << path;
    EXPECT_LE(r[0] + r[2], 1280 - 8) << path;
    EXPECT_LE(r[1] + r[3], 720 - 8) << path;
  }
}

// Every word shown says how large and how heavy it is drawn, so that its contrast can be
// judged from outside by the large-text rule: the dump's size and weight are the frame's.
TEST_P(LooksTest, EveryTextSaysItsDrawnSizeAndWeight) {
  ASSERT_NO_FATAL_FAILURE(Reach());
  const nlohmann::json dump = app::DumpState(scene);
  const engine::backend::Frame& frame = scene.LastDrawList();
  int matched = 0;
  for (const nlohmann::json& o : dump["objects"]) {
    if (!o.contains("text")) continue;
    ASSERT_TRUE(o.contains("fontSize") && o["fontSize"].is_number()) << o["path"];
    ASSERT_TRUE(o.contains("bold") && o["bold"].is_boolean()) << o["path"];
    const std::string text = o["text"];
    if (!o["active"].get<bool>() || text.empty()) continue;
    const Box at = RectOf(o);
    for (const DrawItem& item : frame.items) {
      if (item.kind != DrawItem::Kind::Text || item.text != text) continue;
      if (std::abs(item.rect.x - at[0]) > 1 || std::abs(item.rect.y - at[1]) > 1) continue;
      EXPECT_NEAR(item.fontSize, o["fontSize"].get<double>(), 0.5) << o["path"];
      EXPECT_EQ(item.bold, o["bold"].get<bool>()) << o["path"];
      ++matched;
      break;
    }
  }
  EXPECT_GT(matched, 0) << "no word of the screen was found in its frame";
}

// Under a pop-up the screen beneath is dimmed, the lightbulb with it; under a pop-up that came
// over another pop-up (or under the grown-ups' question) nothing of the card beneath shows: the
// colours around the top card are one even shade.
TEST_P(LooksTest, NothingBeneathAPopUpPeeksOut) {
  ASSERT_NO_FATAL_FAILURE(Reach());
  const auto& stack = menus().Stack();
  const bool popup = !stack.empty() && menus().IsPopup(stack.back());
  const bool gate = Find("GateCanvas/GrownUpGate") && Shown("GateCanvas/GrownUpGate");
  const bool stacked =
      gate || (popup && stack.size() >= 2 && menus().IsPopup(stack[stack.size() - 2]));
  if (popup && gm().lightbulb->activeInHierarchy()) {
    EXPECT_LT(gm().lightbulb->GetComponent<engine::Image>()->color.a, 128)
        << "the lightbulb shines through the shade";
  }
  if (!stacked) return;

  // The top shade is the last full-screen shape; what follows it is the top card and its parts.
  const engine::backend::Frame& frame = scene.LastDrawList();
  size_t shade = frame.items.size();
  for (size_t i = 0; i < frame.items.size(); ++i) {
    const DrawItem& item = frame.items[i];
    if (item.kind == DrawItem::Kind::Shape && item.rect.w >= 1280 && item.rect.h >= 720) shade = i;
  }
  ASSERT_LT(shade, frame.items.size());
  double darkest = 1, lightest = 0;
  for (double y = 5; y < 720; y += 10) {
    for (double x = 5; x < 1280; x += 10) {
      bool onTop = false;
      for (size_t i = shade + 1; i < frame.items.size() && !onTop; ++i) {
        const engine::Rect& r = frame.items[i].rect;
        onTop = x >= r.x && x <= r.x + r.w && y >= r.y && y <= r.y + r.h;
      }
      if (onTop) continue;
      const Rgb c = PaintedBeneath(frame, shade + 1, x, y);
      const double l = Luminance(c.r, c.g, c.b);
      darkest = std::min(darkest, l);
      lightest = std::max(lightest, l);
    }
  }
  EXPECT_LT((lightest + 0.05) / (darkest + 0.05), 1.02)
      << "the card beneath shows around the top one";
}

// A finger is about 9 mm: every control that can be pressed is at least 88x88 on the canvas.
TEST_P(LooksTest, EveryControlIsBigEnoughForAFinger) {
  ASSERT_NO_FATAL_FAILURE(Reach());
  const nlohmann::json dump = app::DumpState(scene);
  for (const nlohmann::json& o : dump["objects"]) {
    if (!o["active"].get<bool>() || !o.contains("enabled") || !o["enabled"].get<bool>()) continue;
    EXPECT_GE(o["rect"][2].get<float>(), 87.9f) << o["path"].get<std::string>();
    EXPECT_GE(o["rect"][3].get<float>(), 87.9f) << o["path"].get<std::string>();
  }
}

// Settings and pause are where the child found them in the other mode, clear of the edges.
class PlayLooksTest : public EconomyFixture {
 protected:
  nlohmann::json Colour(const std::string& path) { return app::DumpObject(Get(path))["color"]; }
};

TEST_F(PlayLooksTest, SettingsAndPauseStandInTheSamePlaceAtTheTillAndInTheShop) {
  BootPlayable();
  gm().ChooseLevel(62);
  std::vector<Box> places[2];
  const core::GameState screens[2] = {core::GameState::GamePlay, core::GameState::Shopping};
  const char* roots[2] = {"Canvas/GamePlay/HUD/", "Canvas/Shopping/HUD/"};
  for (int i = 0; i < 2; ++i) {
    Push(screens[i]);
    for (const char* button : {"SettingsButton", "PauseButton"}) {
      SCOPED_TRACE(std::string(roots[i]) + button);
      const Box r = RectOf(app::DumpObject(Get(std::string(roots[i]) + button)));
      EXPECT_GE(r[0], 8);
      EXPECT_GE(r[1], 8);
      EXPECT_LE(r[0] + r[2], 1280 - 8);
      EXPECT_GE(std::min(r[2], r[3]), 88);
      places[i].push_back(r);
    }
  }
  EXPECT_EQ(places[0], places[1]);
}

// A treat with none left is faded, at the till and on the save-me card, and comes back as soon
// as one is bought.
TEST_F(PlayLooksTest, ATreatWithNoneLeftLooksEmpty) {
  BootPlayable();
  gm().candies = 0;
  gm().icecreams = 2;
  gm().ChooseCategory(1);
  gm().ChooseLevel(3);
  Push(core::GameState::GamePlay);
  const std::string hud = "Canvas/GamePlay/HUD/";
  EXPECT_LT(Colour(hud + "candyButton")[3], 128);
  EXPECT_LT(Colour(hud + "candyButton/Icon")[3], 128);
  EXPECT_EQ(Colour(hud + "candyButton/Badge/Count")[3], 255) << "the 0 stays readable";
  EXPECT_EQ(Colour(hud + "icecreamButton")[3], 255);
  EXPECT_EQ(Colour(hud + "icecreamButton/Icon")[3], 255);

  Push(core::GameState::SaveMePopup);
  EXPECT_LT(Colour("Canvas/SaveMe/CandyButton")[3], 128);
  EXPECT_EQ(Colour("Canvas/SaveMe/IcecreamButton")[3], 255);
  gm().candies = 1;
  Step();
  EXPECT_EQ(Colour("Canvas/SaveMe/CandyButton")[3], 255);
  EXPECT_EQ(Colour(hud + "candyButton")[3], 255);
}

// With the barcode reader the digit keys do nothing, and look it; the keys still in use do not.
TEST_F(PlayLooksTest, KeysSwitchedOffByTheBarcodeReaderLookSwitchedOff) {
  BootPlayable();
  gm().ChooseCategory(1);
  gm().ChooseLevel(45);
  Push(core::GameState::GamePlay);
  const std::string calc = "Canvas/GamePlay/calculator/";
  const nlohmann::json key = Colour(calc + "Key7"), label = Colour(calc + "Key7/Label");
  const nlohmann::json add = Colour(calc + "AddKey");
  menus().PopMenu();
  gm().barcodeReader = 1;
  Push(core::GameState::GamePlay);
  EXPECT_NE(Colour(calc + "Key7"), key);
  EXPECT_NE(Colour(calc + "Key7/Label"), label);
  EXPECT_EQ(Colour(calc + "AddKey"), add);
}

// A level still to come is greyed, all but its padlock and the dark disc it sits on: the
// padlock is what says why, and faded it was as pale as the tile to an eye that sees no colour.
TEST_F(PlayLooksTest, ALockedLevelKeepsItsPadlockInFullColour) {
  BootPlayable();
  gm().ChooseCategory(1);
  Push(core::GameState::LevelSelection);
  const std::string locked = "Canvas/LevelSelection/scroll/Level2";
  ASSERT_TRUE(Get(locked + "/lockImage").activeInHierarchy());
  EXPECT_NE(Colour(locked + "/lockedScreen"), Colour("Canvas/LevelSelection/scroll/Level1"))
      << "the tile itself is greyed";
  EXPECT_EQ(Colour(locked + "/lockImage"), nlohmann::json({96, 102, 120, 255}));
  EXPECT_EQ(Colour(locked + "/lockImage/Padlock"), nlohmann::json({255, 255, 255, 255}));
}

INSTANTIATE_TEST_SUITE_P(Screens, LooksTest, ::testing::ValuesIn(AllScreens()),
                         [](const ::testing::TestParamInfo<TourStop>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace testing_game
