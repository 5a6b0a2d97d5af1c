// The heads-up display along the top: coins, customers still to come and bags, the customer's
// timer bar, pause and settings; and down the left the candy and ice-cream power-ups.
#include <string>

#include "checkout/game_play.h"
#include "engine/ui/image.h"
#include "scene/till/layout.h"
#include "scene/till/motion_kit.h"
#include "scene/till/till_parts.h"
#include "scene/ui_kit.h"

namespace scene::till {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
namespace palette = ui::palette;

constexpr Color kTrack{60, 70, 100, 90};
constexpr Color kBar{92, 200, 110, 255};
constexpr Color kCandyButton{255, 176, 206, 255};
constexpr Color kIcecreamButton{160, 214, 250, 255};

// A counter pill: a picture and a number.
engine::Text& Counter(GameObject& hud, const std::string& name, float x, float width,
                      const std::string& icon, Color color) {
  GameObject& pill = ui::Panel(hud, name, {x, layout::kHudY}, {width, 74}, color, 37);
  pill.GetComponent<engine::Image>()->borderColor = {255, 255, 255, 220};
  pill.GetComponent<engine::Image>()->borderWidth = 4;
  ui::Glyph(pill, "Icon", icon, {-width / 2 + 40, 0}, {58, 58});
  GameObject& number = ui::Label(pill, name + "Text", "0", {26, 0}, {width - 80, 66}, 40);
  return ui::TextOf(number);
}

// A round power-up button with its stock on a badge.
struct PowerUpButton {
  GameObject* button;
  engine::Text* count;
};
PowerUpButton PowerUp(GameObject& hud, const std::string& name, Vec2 at, Color color,
                      const std::string& icon) {
  GameObject& button = ui::ButtonObj(hud, name, at, {112, 112}, color, "", icon);
  GameObject& badge = ui::Panel(button, "Badge", {40, -40}, {52, 52}, palette::kPaper, 26);
  badge.GetComponent<engine::Image>()->borderColor = palette::kInk;
  badge.GetComponent<engine::Image>()->borderWidth = 3;
  badge.GetComponent<engine::Image>()->raycastTarget = false;
  engine::Text& count = ui::TextOf(ui::Label(badge, "Count", "0", {0, 0}, {48, 48}, 30));
  AddPulse(button, false, 1.15f);
  return {&button, &count};
}

}  // namespace

void BuildHud(GameObject& root, checkout::GamePlay& play) {
  GameObject& hud = ui::Node(root, "HUD", {0, 0}, {1280, 720});
  play.uiCoinsText = &Counter(hud, "Coins", -535, 200, "🪙", palette::kYellow);
  play.uiCustomerCountText = &Counter(hud, "Customers", -340, 160, "🧍", palette::kPaper);
  play.uiBagCountText = &Counter(hud, "Bags", -170, 160, "🛍️", palette::kPaper);

  GameObject& timer = ui::Node(hud, "timer", layout::kTimer, {330, 80});
  ui::Glyph(timer, "Clock", "⏱️", {-138, 0}, {66, 66});
  ui::Panel(timer, "Track", {30, 0}, {256, 44}, kTrack, 22);
  GameObject& bar = ui::Panel(timer, "timerBar", {30, 0}, {248, 36}, kBar, 18);
  auto& fill = *bar.GetComponent<engine::Image>();
  fill.fillMethod = engine::Image::Fill::Horizontal;
  timer.SetActive(false);
  play.timer = &timer;
  play.timerBar = &fill;

  GameObject& settings = ui::ButtonObj(hud, "SettingsButton", {398, layout::kHudY}, {88, 88},
                                       palette::kPurple, "", "⚙️");
  ui::OnClick(settings, &play, [](checkout::GamePlay& p) { p.SettingsButtonCallBack(); });
  GameObject& pause = ui::ButtonObj(hud, "PauseButton", {502, layout::kHudY}, {88, 88},
                                    palette::kBlue, "", "⏸️");
  ui::OnClick(pause, &play, [](checkout::GamePlay& p) { p.PauseButtonCallBack(); });

  PowerUpButton candy = PowerUp(hud, "candyButton", layout::kCandy, kCandyButton, "🍬");
  ui::OnClick(*candy.button, &play, [](checkout::GamePlay& p) { p.Candy(); });
  play.candyButton = candy.button;
  play.uiCandyCountText = candy.count;
  PowerUpButton icecream = PowerUp(hud, "icecreamButton", layout::kIcecream, kIcecreamButton, "🍦");
  ui::OnClick(*icecream.button, &play, [](checkout::GamePlay& p) { p.Icecream(); });
  play.icecreamButton = icecream.button;
  play.uiIcecreamCountText = icecream.count;
}

}  // namespace scene::till
