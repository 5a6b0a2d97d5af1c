// The shoppers: eight customers who come in from the left pushing a cart, stop below the
// wanted list while the items fly into their cart, and push it off to the right.
#include <string>

#include "engine/animation.h"
#include "engine/box_collider.h"
#include "progress/level_limits.h"
#include "scene/figure_clips.h"
#include "scene/people.h"
#include "scene/shop/shop_layout.h"
#include "scene/shop/shop_parts.h"
#include "scene/till/motion_kit.h"
#include "scene/ui_kit.h"
#include "shopping/customer_shopping.h"
#include "shopping/shopping.h"

namespace scene::shop {

namespace {

using engine::GameObject;
using engine::Vec2;

constexpr float kWalkSeconds = 2.2f;

// Where the picked items sit in the cart's basket, in the order they are filled: the bottom
// row first, then the row above it, heaped up in the middle.
constexpr Vec2 kCartSlots[progress::kWantedSlots] = {{-5, 52}, {35, 52}, {75, 52},
                                                     {15, 88}, {55, 88}, {35, 120}};

// Pushing the cart: a lower bob than a free walk, and a lean that only ever tips towards the
// cart.
engine::Animation& AddPushAndIdle(GameObject& body) {
  auto& animation = body.AddComponent<engine::Animation>();
  animation.clips["Push"] = StepClip(layout::kBody.y, 12, -3, 3);
  animation.clips["Idle"] = BreathClip(layout::kBody.y, true);
  return animation;
}

}  // namespace

void BuildShoppers(GameObject& root, shopping::Shopping& shop) {
  GameObject& holder = ui::Node(root, "Customers", {0, 0}, {1280, 720});
  for (int c = 0; c < progress::kCustomerFigures; ++c) {
    GameObject& shopper =
        ui::Node(holder, "Customer" + std::to_string(c), layout::kComeFrom, layout::kCartSize);
    auto& cart = shopper.AddComponent<shopping::CustomerShopping>();
    auto& in = till::AddMove(shopper, layout::kComeFrom, layout::kCartStop, kWalkSeconds, true,
                             motion::Ease::QuadOut);
    in.onComplete.push_back(
        engine::Action::To(&shop, [](shopping::Shopping& s) { s.CustomerStandOnCounter(); }));
    auto& out = till::AddMove(shopper, layout::kCartStop, layout::kGoTo, kWalkSeconds, false,
                              motion::Ease::QuadIn);
    out.onComplete.push_back(
        engine::Action::To(&shop, [](shopping::Shopping& s) { s.NextCustomerAppear(); }));

    GameObject& body = ui::Glyph(shopper, "Body", kPeople[c], layout::kBody, layout::kBodySize);
    shop.customerAnimation.emplace_back(&AddPushAndIdle(body));

    // The items lie behind the cart's wire front, so they look as if they were inside.
    GameObject& basket = ui::Node(shopper, "Basket", {0, 0}, layout::kCartSize);
    for (int k = 0; k < progress::kWantedSlots; ++k)
      cart.positions.emplace_back(
          &ui::Node(basket, "Slot" + std::to_string(k), kCartSlots[k], {70, 70}));
    GameObject& trolley = ui::Glyph(shopper, "Cart", "🛒", {0, 0}, layout::kCartSize);
    trolley.localEuler.y = 180;  // the handle towards the customer pushing it
    trolley.tag = "Cart";
    // A little larger than the picture, so a copy dropping in never misses the basket.
    trolley.AddComponent<engine::BoxCollider2D>().scale = {1.1f, 1.1f};

    shopper.SetActive(false);
    shop.customer.emplace_back(&cart);
  }
}

}  // namespace scene::shop
