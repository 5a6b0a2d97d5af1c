// The shoppers: eight customers who come in from the left pushing a cart, stop below the
// wanted list while the items fly into their cart, and push it off to the right.
#include <cmath>
#include <numbers>
#include <string>

#include "engine/animation.h"
#include "engine/box_collider.h"
#include "progress/level_limits.h"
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

constexpr const char* kPeople[progress::kCustomerFigures] = {
    "👧", "👨‍🦱", "👵", "👦", "👩", "👴", "🧑", "👩‍🦰"};
constexpr float kWalkSeconds = 2.2f;
constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;

// Where the picked items sit in the cart's basket, in the order they are filled: the bottom
// row first, then the row above it, heaped up in the middle.
constexpr Vec2 kCartSlots[progress::kWantedSlots] = {{-5, 52}, {35, 52}, {75, 52},
                                                     {15, 88}, {55, 88}, {35, 120}};

engine::Animation& AddPushAndIdle(GameObject& body) {
  auto& animation = body.AddComponent<engine::Animation>();
  engine::Animation::Clip push;
  push.length = 0.5f;
  push.loop = true;
  push.pose = [](GameObject& o, float t) {
    const float phase = t / 0.5f;
    o.localPosition.y =
        layout::kBody.y + 12 * std::abs(std::sin(std::numbers::pi_v<float> * phase));
    o.localEuler.z = -3 + 3 * std::sin(kTwoPi * phase);
    o.localScale = {1, 1, 1};
  };
  animation.clips["Push"] = push;
  engine::Animation::Clip idle;
  idle.length = 2.4f;
  idle.loop = true;
  idle.pose = [](GameObject& o, float t) {
    o.localPosition.y = layout::kBody.y;
    o.localEuler.z = 0;
    const float breath = 1 + 0.025f * std::sin(kTwoPi * t / 2.4f);
    o.localScale = {1, breath, 1};
  };
  animation.clips["Idle"] = idle;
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
