// The shop behind the counter, and the counter with its belt running from the left edge of the
// screen to the till.
#include "checkout/game_play.h"
#include "scene/till/layout.h"
#include "scene/till/till_parts.h"
#include "scene/ui_kit.h"

namespace scene::till {

namespace {

using engine::Color;
using engine::GameObject;
namespace palette = ui::palette;

constexpr Color kWall{255, 239, 213, 255};
constexpr Color kWallBand{250, 214, 180, 255};
constexpr Color kDoorFrame{120, 170, 200, 255};
constexpr Color kDoorGlass{200, 236, 255, 255};
constexpr Color kCounterTop{232, 184, 130, 255};
constexpr Color kCounterEdge{246, 210, 160, 255};
constexpr Color kBelt{72, 78, 96, 255};
constexpr Color kRoller{98, 106, 128, 255};
constexpr Color kRail{176, 184, 200, 255};

}  // namespace

void BuildShop(GameObject& root, checkout::GamePlay& play) {
  GameObject& shop = ui::Node(root, "ShopWall", {0, 0}, {1280, 720});
  ui::Panel(shop, "Wall", {0, 0}, {1280, 720}, kWall, 0);
  ui::Panel(shop, "WallBand", {0, 100}, {1280, 90}, kWallBand, 0);
  // The shop's door, through which the customers come and go.
  GameObject& door = ui::Panel(shop, "Door", layout::kDoor, {180, 280}, kDoorFrame, 22);
  ui::Panel(door, "Glass", {0, 40}, {120, 150}, kDoorGlass, 18);
  ui::Panel(door, "Knob", {62, -40}, {18, 18}, palette::kYellow, 9);
  ui::Glyph(shop, "Plant", "🪴", {30, 110}, {110, 110});
  shop.SetActive(false);  // the screen shows it when it starts
  play.background.emplace_back(&shop);
}

void BuildCounterAndBelt(GameObject& root) {
  GameObject& counter = ui::Node(root, "Counter", {0, 0}, {1280, 720});
  ui::Panel(counter, "CounterTop", {0, (layout::kCounterTop + layout::kBeltTop) / 2 - 5},
            {1280, layout::kCounterTop - layout::kBeltTop + 10}, kCounterTop, 0);
  ui::Panel(counter, "CounterEdge", {0, layout::kCounterTop}, {1280, 10}, kCounterEdge, 0);

  const float left = -640;
  const float width = layout::kBeltEndX - left;
  const float height = layout::kBeltTop - layout::kBeltBottom;
  const float middle = (layout::kBeltTop + layout::kBeltBottom) / 2;
  GameObject& belt =
      ui::Panel(counter, "Belt", {left + width / 2, middle}, {width, height}, kBelt, 0);
  for (float x = 20; x < width - 10; x += 58)
    ui::Panel(belt, "Roller", {-width / 2 + x, 0}, {12, height - 30}, kRoller, 6);
  ui::Panel(belt, "RailTop", {0, height / 2 - 6}, {width, 12}, kRail, 0);
  ui::Panel(belt, "RailBottom", {0, -height / 2 + 6}, {width, 12}, kRail, 0);
  ui::Panel(belt, "EndCap", {width / 2 - 8, 0}, {16, height}, kRail, 8);

  // Beyond the belt's end the counter is solid, under the till and the keypad.
  const float sideWidth = 640 - layout::kBeltEndX;
  ui::Panel(counter, "CounterSide", {layout::kBeltEndX + sideWidth / 2, middle},
            {sideWidth, height}, kCounterTop, 0);

  const float frontTop = layout::kBeltBottom;
  ui::Panel(counter, "CounterFront", {0, (frontTop - 360) / 2}, {1280, frontTop + 360},
            palette::kWood, 0);
  ui::Panel(counter, "FrontEdge", {0, frontTop - 4}, {1280, 8}, kCounterEdge, 0);
}

}  // namespace scene::till
