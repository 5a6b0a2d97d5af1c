// The shop's heads-up display, laid out as at the till: coins, customers still to come and
// bags along the top with the customer's timer bar, pause and settings; the candy and
// ice-cream power-ups down the left.
#include <string>

#include "engine/ui/image.h"
#include "scene/shop/shop_layout.h"
#include "scene/shop/shop_parts.h"
#include "scene/till/motion_kit.h"
#include "scene/ui_kit.h"
#include "shopping/shopping.h"

namespace scene::shop {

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

void BuildShopHud(GameObject& root, shopping::Shopping& shop) {
  GameObject& hud = ui::Node(root, "HUD", {0, 0}, {1280, 720});
  shop.uiCoinsText = &Counter(hud, "Coins", -535, 200, "🪙", palette::kYellow);
  shop.uiCustomerCountText = &Counter(hud, "Customers", -340, 160, "🧍", palette::kPaper);
  shop.uiBagCountText = &Counter(hud, "Bags", -170, 160, "🛍️", palette::kPaper);

  GameObject& timer = ui::Node(hud, "timer", layout::kTimer, {330, 80});
  ui::Glyph(timer, "Clock", "⏱️", {-138, 0}, {66, 66});
  ui::Panel(timer, "Track", {30, 0}, {256, 44}, kTrack, 22);
  GameObject& bar = ui::Panel(timer, "timerBar", {30, 0}, {248, 36}, kBar, 18);
  auto& fill = *bar.GetComponent<engine::Image>();
  fill.fillMethod = engine::Image::Fill::Horizontal;
  timer.SetActive(false);
  shop.timer = &timer;
  shop.timerBar = &fill;

  GameObject& settings = ui::ButtonObj(hud, "SettingsButton", {482, layout::kHudY}, {88, 88},
                                       palette::kPurple, "", "⚙️");
  ui::OnClick(settings, &shop, [](shopping::Shopping& s) { s.SettingsButtonCallBack(); });
  GameObject& pause = ui::ButtonObj(hud, "PauseButton", {585, layout::kHudY}, {88, 88},
                                    palette::kBlue, "", "⏸️");
  ui::OnClick(pause, &shop, [](shopping::Shopping& s) { s.PauseButtonCallBack(); });

  GameObject& candy =
      PowerUp(hud, "CandyButton", layout::kCandy, kCandyButton, "🍬", shop.uiCandyCountText);
  ui::OnClick(candy, &shop, [](shopping::Shopping& s) { s.Candy(); });
  shop.candyButton = &candy;
  GameObject& icecream = PowerUp(hud, "IcecreamButton", layout::kIcecream, kIcecreamButton, "🍦",
                                 shop.uiIcecreamCountText);
  ui::OnClick(icecream, &shop, [](shopping::Shopping& s) { s.Icecream(); });
  shop.icecreamButton = &icecream;
}

}  // namespace scene::shop
