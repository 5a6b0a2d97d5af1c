// The shop itself: a warm wall, a floor for the customers, and the shelf unit with a plank
// under every row of products.
#include "scene/shop/shop_layout.h"
#include "scene/shop/shop_parts.h"
#include "scene/ui_kit.h"
#include "shopping/shopping.h"

namespace scene::shop {

namespace {

using engine::Color;
using engine::GameObject;

constexpr Color kWall{255, 239, 213, 255};
constexpr Color kWallBand{255, 224, 190, 255};
constexpr Color kFloor{214, 232, 200, 255};
constexpr Color kFloorEdge{190, 214, 176, 255};
constexpr Color kUnit{236, 196, 150, 255};
constexpr Color kUnitBack{255, 232, 200, 255};
constexpr Color kPlank{190, 132, 84, 255};
constexpr Color kPlankEdge{214, 160, 110, 255};

}  // namespace

void BuildShopFloor(GameObject& root, shopping::Shopping& shop) {
  GameObject& floor = ui::Node(root, "ShopFloor", {0, 0}, {1280, 720});
  ui::Panel(floor, "Wall", {0, 0}, {1280, 720}, kWall, 0);
  ui::Panel(floor, "WallBand", {0, -150}, {1280, 70}, kWallBand, 0);
  const float floorHeight = layout::kFloorTop + 360;
  ui::Panel(floor, "Floor", {0, -360 + floorHeight / 2}, {1280, floorHeight}, kFloor, 0);
  ui::Panel(floor, "FloorEdge", {0, layout::kFloorTop}, {1280, 8}, kFloorEdge, 0);
  ui::Glyph(floor, "Plant", "🪴", {-600, -190}, {100, 100});
  floor.SetActive(false);  // the screen shows it when it starts
  shop.background.emplace_back(&floor);
}

void BuildShelfUnit(GameObject& root) {
  GameObject& unit =
      ui::Panel(root, "ShelfUnit", layout::kShelfUnit, layout::kShelfUnitSize, kUnit, 26);
  ui::Panel(unit, "Back", {0, 0}, {layout::kShelfUnitSize.x - 36, layout::kShelfUnitSize.y - 36},
            kUnitBack, 16);
  for (int row = 0; row < layout::kRows; ++row) {
    const float y = layout::Shelf(row * layout::kColumns).y - layout::kItemSize.y / 2 - 6;
    GameObject& plank = ui::Panel(unit, "Plank", {0, y - layout::kShelfUnit.y},
                                  {layout::kShelfUnitSize.x - 20, 18}, kPlank, 6);
    plank.GetComponent<engine::Image>()->borderColor = kPlankEdge;
    plank.GetComponent<engine::Image>()->borderWidth = 3;
  }
}

}  // namespace scene::shop
