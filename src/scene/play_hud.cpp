#include "scene/play_hud.h"

#include <utility>

#include "core/play_screen.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "scene/till/motion_kit.h"
#include "scene/timer_bar_colour.h"
#include "scene/treat_pictures.h"
#include "scene/ui_kit.h"

namespace scene {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
namespace palette = ui::palette;

constexpr Color kTrack{60, 70, 100, 90};
constexpr Color kCandyButton{255, 176, 206, 255};
// Along the top right, 12 px from the top, 16 apart, with the corner left to the lightbulb
// (positions are from the screen's centre).
constexpr Vec2 kPauseAt{640 - 12 - 52 - 16 - 44, 360 - 12 - 44};
constexpr Vec2 kSettingsAt{kPauseAt.x - 88 - 16, kPauseAt.y};
constexpr Color kIcecreamButton{160, 214, 250, 255};

// A counter pill: a picture and a number.
engine::Text& Counter(GameObject& hud, const std::string& name, float x, float y, float width,
                      const std::string& icon, Color color) {
  GameObject& pill = ui::Panel(hud, name, {x, y}, {width, 74}, color, 37);
  pill.GetComponent<engine::Image>()->borderColor = {255, 255, 255, 220};
  pill.GetComponent<engine::Image>()->borderWidth = 4;
  ui::Glyph(pill, "Icon", icon, {-width / 2 + 40, 0}, {58, 58});
  GameObject& number = ui::Label(pill, name + "Text", "0", {26, 0}, {width - 80, 66}, 40);
  return ui::TextOf(number);
}

// A round power-up button with its stock on a badge.
GameObject& PowerUp(GameObject& hud, const std::string& name, Vec2 at, Color color,
                    const std::string& icon, engine::Handle<engine::Text>& count) {
  GameObject& button = ui::ButtonObj(hud, name, at, {112, 112}, color, "", icon);
  GameObject& badge = ui::Panel(button, "Badge", {40, -40}, {52, 52}, palette::kPaper, 26);
  badge.GetComponent<engine::Image>()->borderColor = palette::kInk;
  badge.GetComponent<engine::Image>()->borderWidth = 3;
  badge.GetComponent<engine::Image>()->raycastTarget = false;
  count = &ui::TextOf(ui::Label(badge, "Count", "0", {0, 0}, {48, 48}, 30));
  till::AddPulse(button, false, 1.15f);
  return button;
}

}  // namespace

void BuildPlayHud(GameObject& root, core::PlayScreen& screen, const PlayHudLayout& layout,
                  engine::Action eatCandy, engine::Action eatIcecream) {
  const float y = layout.hudY;
  GameObject& hud = ui::Node(root, "HUD", {0, 0}, {1280, 720});
  screen.uiCoinsText = &Counter(hud, "Coins", -535, y, 200, "🪙", palette::kYellow);
  screen.uiCustomerCountText = &Counter(hud, "Customers", -340, y, 160, "🧍", palette::kPaper);
  screen.uiBagCountText = &Counter(hud, "Bags", -170, y, 160, "🛍️", palette::kPaper);

  GameObject& timer = ui::Node(hud, "timer", layout.timer, {330, 80});
  GameObject& clock = ui::Glyph(timer, "Clock", "⏱️", {-138, 0}, {66, 66});
  ui::Panel(timer, "Track", {30, 0}, {256, 44}, kTrack, 22);
  GameObject& bar = ui::Panel(timer, "timerBar", {30, 0}, {248, 36}, kTimerGreen, 18);
  bar.AddComponent<TimerBarTint>().clock = &clock;
  // Where the colour changes, a mark on the track: half the time, then the alarm.
  for (const float at : {0.5f, core::PlayScreen::kAlarmFill})
    ui::Panel(timer, at == 0.5f ? "HalfMark" : "AlarmMark", {30 - 124 + 248 * at, 0}, {5, 44},
              palette::kInk, 2);
  auto& fill = *bar.GetComponent<engine::Image>();
  fill.fillMethod = engine::Image::Fill::Horizontal;
  timer.SetActive(false);
  screen.timer = &timer;
  screen.timerBar = &fill;

  // Settings and pause in the top right corner, the same on both screens, clear of the edges.
  constexpr Vec2 kSize{ui::kMinControl, ui::kMinControl};
  GameObject& settings =
      ui::ButtonObj(hud, "SettingsButton", kSettingsAt, kSize, palette::kPurple, "", "⚙️");
  ui::OnClick(settings, &screen, [](core::PlayScreen& s) { s.SettingsButtonCallBack(); });
  GameObject& pause =
      ui::ButtonObj(hud, "PauseButton", kPauseAt, kSize, palette::kBlue, "", "⏸️");
  ui::OnClick(pause, &screen, [](core::PlayScreen& s) { s.PauseButtonCallBack(); });

  GameObject& candy =
      PowerUp(hud, layout.candyName, layout.candy, kCandyButton, "🍬", screen.uiCandyCountText);
  candy.GetComponent<engine::Button>()->onClick.push_back(std::move(eatCandy));
  screen.candyButton = &candy;
  GameObject& icecream = PowerUp(hud, layout.icecreamName, layout.icecream, kIcecreamButton,
                                 kIcecreamPicture, screen.uiIcecreamCountText);
  icecream.GetComponent<engine::Button>()->onClick.push_back(std::move(eatIcecream));
  screen.icecreamButton = &icecream;
}

}  // namespace scene
