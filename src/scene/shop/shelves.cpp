// The twenty products on the shelves. Each is a big button that takes the product while the
// customer wants it; it carries the tick shown once taken, the flight its copy makes to the
// cart and the trigger box that only a copy in flight switches on. The tutorial's hands, one
// per product, are drawn later, over the carts.
#include <string>

#include "checkout/order_controller.h"
#include "engine/box_collider.h"
#include "engine/ui/button.h"
#include "motion/tween.h"
#include "progress/level_limits.h"
#include "scene/product_list.h"
#include "scene/shop/shop_layout.h"
#include "scene/shop/shop_parts.h"
#include "scene/sliding_hand.h"
#include "scene/tap_wiggle.h"
#include "scene/till/motion_kit.h"
#include "scene/ui_kit.h"
#include "shopping/shopping.h"
#include "shopping/spawn_move.h"

namespace scene::shop {

namespace {

using engine::GameObject;

constexpr engine::Color kTile{255, 250, 240, 255};
constexpr float kFlightSeconds = 0.7f;

}  // namespace

void BuildShelfItems(GameObject& root, shopping::Shopping& shop, checkout::OrderController& list) {
  GameObject& shelves = ui::Node(root, "Shelves", {0, 0}, {1280, 720});
  for (int i = 0; i < progress::kProducts; ++i) {
    const engine::Vec2 at = layout::Shelf(i);
    ui::Panel(shelves, "Tile" + std::to_string(i), at, layout::kItemSize + engine::Vec2{8, 8},
              kTile, 28)
        .GetComponent<engine::Image>()
        ->raycastTarget = false;

    GameObject& item =
        ui::Glyph(shelves, "Item" + std::to_string(i), kProducts[i].glyph, at, layout::kItemSize);
    item.GetComponent<engine::Image>()->raycastTarget = true;
    auto& take = item.AddComponent<shopping::SpawnMove>();
    take.childNumber = i;
    take.shop = &shop;
    // Nothing is wanted before the first customer: the shelves wait, greyed, until then.
    auto& button = item.AddComponent<engine::Button>();
    button.interactable = false;
    button.onClick.push_back(engine::Action::To(&take, [](shopping::SpawnMove& s) { s.Clone(); }));
    auto& flight = till::AddMove(item, at, at, kFlightSeconds, false, motion::Ease::QuadIn);
    flight.SetEnabled(false);
    item.AddComponent<engine::BoxCollider2D>().SetEnabled(false);

    GameObject& tick = ui::Glyph(item, "checkMark", "✅", {34, -34}, {58, 58});
    tick.SetActive(false);
    take.checkMark = &tick;
    // A product nobody wants just now wiggles when touched.
    item.AddComponent<TapWiggle>().degrees = 8;

    list.items.emplace_back(&item);
  }
}

void BuildShelfHands(GameObject& root, checkout::OrderController& list) {
  // Over the shelves and the carts, so that nothing hides the hand on its way.
  GameObject& hands = ui::Node(root, "ShelfHands", {0, 0}, {1280, 720});
  for (int i = 0; i < static_cast<int>(list.items.size()); ++i) {
    GameObject* item = list.items[i].get();
    auto* take = item != nullptr ? item->GetComponent<shopping::SpawnMove>() : nullptr;
    if (take == nullptr) continue;
    // From the product into the cart, the way the product itself then flies.
    GameObject& hand =
        ui::Glyph(hands, "clickTutorial" + std::to_string(i), "👆", layout::Shelf(i), {84, 84});
    auto& slide = hand.AddComponent<SlidingHand>();
    slide.fromObject = item;
    slide.to = layout::kCartStop;
    hand.SetActive(false);
    take->clickTutorial = &hand;
  }
}

}  // namespace scene::shop
