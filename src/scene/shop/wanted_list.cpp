// The wanted list: a sheet of paper under the HUD with six places, and the shop's order
// controller holding one picture of every product, each with its tick. A picture waits off
// the screen until the customer wants it and is then laid on the next place of the list.
#include <string>

#include "checkout/order_controller.h"
#include "core/say_on_tap.h"
#include "progress/level_limits.h"
#include "scene/product_list.h"
#include "scene/shop/shop_layout.h"
#include "scene/shop/shop_parts.h"
#include "scene/ui_kit.h"
#include "shopping/shopping.h"

namespace scene::shop {

namespace {

using engine::Color;
using engine::GameObject;

constexpr Color kPaperEdge{170, 196, 230, 255};
constexpr Color kLine{214, 228, 246, 255};

}  // namespace

checkout::OrderController& BuildWantedList(GameObject& root, shopping::Shopping& shop) {
  GameObject& paper =
      ui::Panel(root, "WantedList", layout::kPaper, layout::kPaperSize, ui::palette::kPaper, 22);
  paper.GetComponent<engine::Image>()->borderColor = kPaperEdge;
  paper.GetComponent<engine::Image>()->borderWidth = 5;
  for (int row = 0; row < 2; ++row)
    ui::Panel(paper, "Line", {0, layout::WantedSlot(row * 3).y - layout::kPaper.y - 48},
              {layout::kPaperSize.x - 40, 4}, kLine, 2);
  ui::Glyph(paper, "Memo", "📝", {layout::kPaperSize.x / 2 - 8, layout::kPaperSize.y / 2 - 8},
            {72, 72});

  GameObject& holder = ui::Node(root, "OrderController", {0, 0}, {1280, 720});
  auto& list = holder.AddComponent<checkout::OrderController>();
  for (int k = 0; k < progress::kWantedSlots; ++k)
    list.positions.emplace_back(
        &ui::Node(paper, "Slot" + std::to_string(k),
                  layout::WantedSlot(k) - engine::Vec2{layout::kPaper.x, layout::kPaper.y},
                  layout::kWantedSize));

  // Parked where the live screen puts them at the world point off the left edge: the screen
  // is shown with its centre on the canvas centre.
  const engine::Vec2 parked{layout::kParked.x - 640, layout::kParked.y - 360};
  for (const Product& product : kProducts) {
    GameObject& entry = ui::Glyph(holder, product.name, product.glyph, parked, layout::kWantedSize);
    // A child who cannot read the list taps a picture on it and hears what it is.
    entry.GetComponent<engine::Image>()->raycastTarget = true;
    entry.AddComponent<core::SayOnTap>().line = core::Line::WantedItem;
    GameObject& tick = ui::Glyph(entry, "tick", "✅", {28, -28}, {48, 48});
    tick.SetActive(false);
  }
  holder.SetActive(false);  // the screen switches its controller on when it starts
  shop.orderControllers.emplace_back(&list);
  return list;
}

}  // namespace scene::shop
