// The twenty products that customers buy, each riding the belt to the till with a big price
// tag that a child can read from across the room.
#include "checkout/game_play.h"
#include "checkout/order_controller.h"
#include "checkout/order_dragable.h"
#include "core/say_on_tap.h"
#include "engine/box_collider.h"
#include "engine/ui/image.h"
#include "scene/product_list.h"
#include "scene/till/layout.h"
#include "scene/till/motion_kit.h"
#include "scene/till/till_parts.h"
#include "scene/ui_kit.h"

namespace scene::till {

namespace {

using engine::Color;
using engine::GameObject;

constexpr Color kTag{255, 222, 60, 255};
constexpr Color kTagEdge{230, 120, 40, 255};
constexpr float kBeltSeconds = 2.4f;

}  // namespace

checkout::OrderController& BuildProducts(GameObject& root, checkout::GamePlay& play) {
  GameObject& holder = ui::Node(root, "OrderController", {0, 0}, {1280, 720});
  auto& controller = holder.AddComponent<checkout::OrderController>();
  controller.gamePlay = &play;
  for (const Product& product : kProducts) {
    GameObject& item =
        ui::Glyph(holder, product.name, product.glyph, layout::kBeltStart, layout::kItemSize);
    item.tag = "Item";
    item.GetComponent<engine::Image>()->raycastTarget = true;
    auto& ride = AddMove(item, layout::kBeltStart, layout::kBeltEnd, kBeltSeconds);
    ride.onComplete.push_back(engine::Action::To(
        &controller, [](checkout::OrderController& c) { c.OrderAtFinalPosition(); }));
    auto& drag = item.AddComponent<checkout::OrderDragable>();
    drag.gamePlay = &play;
    drag.SetEnabled(false);
    AddPulse(item, false, 1.12f);
    // A tap on the item or its tag says the price again; a drag from either still bags it.
    item.AddComponent<core::SayOnTap>().line = core::Line::Price;
    item.AddComponent<engine::BoxCollider2D>();
    // The price tag hangs in front of the product: child 0, with the price as its child 0.
    GameObject& tag = ui::Panel(item, "Tag", {0, -80}, {138, 78}, kTag, 20);
    tag.GetComponent<engine::Image>()->borderColor = kTagEdge;
    tag.GetComponent<engine::Image>()->borderWidth = 5;
    ui::Label(tag, "Price", "$0", {0, 0}, {132, 74}, 60, ui::palette::kInk);
    item.SetActive(false);
  }
  holder.SetActive(false);  // the screen switches its controller on when it starts
  play.orderControllers.emplace_back(&controller);
  return controller;
}

}  // namespace scene::till
