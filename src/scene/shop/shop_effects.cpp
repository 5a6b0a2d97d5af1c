// The shop's little celebrations and helpers: a puff where an item drops into the cart,
// sparkles when a power-up buys time, and the hands that point at the power-ups in the
// tutorial levels when time runs low.
#include <string>

#include "scene/shop/shop_layout.h"
#include "scene/shop/shop_parts.h"
#include "scene/till/motion_kit.h"
#include "scene/ui_kit.h"
#include "shopping/shopping.h"

namespace scene::shop {

namespace {

using engine::GameObject;
using engine::Vec2;

GameObject& Effect(GameObject& parent, const std::string& name, const std::string& glyph, Vec2 at,
                   float size, float grow, float seconds) {
  GameObject& effect = ui::Glyph(parent, name, glyph, at, {size, size});
  till::AddPulse(effect, true, grow, seconds);
  effect.SetActive(false);
  return effect;
}

}  // namespace

void BuildShopEffects(GameObject& root, shopping::Shopping& shop) {
  GameObject& effects = ui::Node(root, "Effects", {0, 0}, {1280, 720});
  shop.poof = &Effect(effects, "poof", "💨", {layout::kCartStop.x + 40, layout::kCartStop.y + 70},
                      150, 1.3f, 0.25f);
  shop.starBurst = &Effect(effects, "starBurst", "✨", {layout::kTimer.x + 30, layout::kTimer.y},
                           150, 1.3f, 0.25f);
  shop.tutCandy =
      &Effect(effects, "tutCandy", "👈", {layout::kCandy.x + 110, layout::kCandy.y}, 96, 1.2f, 0.4f);
  shop.tutIcecream = &Effect(effects, "tutIcecream", "👈",
                             {layout::kIcecream.x + 110, layout::kIcecream.y}, 96, 1.2f, 0.4f);
}

}  // namespace scene::shop
