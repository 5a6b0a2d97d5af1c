// The till's little celebrations: sparkles when a power-up buys time, a star when the money
// goes in, sparkles when the customer gets the receipt, and a puff when an item lands in the bag.
#include <string>

#include "checkout/game_play.h"
#include "scene/till/layout.h"
#include "scene/till/motion_kit.h"
#include "scene/till/show_on_enable.h"
#include "scene/till/till_parts.h"
#include "scene/ui_kit.h"

namespace scene::till {

namespace {

using engine::GameObject;
using engine::Vec2;

GameObject& Burst(GameObject& parent, const std::string& name, const std::string& glyph, Vec2 at,
                  float size) {
  GameObject& burst = ui::Glyph(parent, name, glyph, at, {size, size});
  AddPulse(burst, true, 1.3f, 0.25f);
  burst.SetActive(false);
  return burst;
}

}  // namespace

void BuildEffects(GameObject& root, checkout::GamePlay& play) {
  GameObject& effects = ui::Node(root, "Effects", {0, 0}, {1280, 720});
  play.starBurst =
      &Burst(effects, "starBurst", "✨", {layout::kTimer.x + 30, layout::kTimer.y}, 150);
  GameObject& paid = Burst(effects, "starBurst2", "🌟", {layout::kDrawer.x - 120, -200}, 150);
  // Whatever was paid, the money shows in the open drawer until the next customer.
  paid.AddComponent<ShowOnEnable>().targets.push_back(play.drawer);
  play.starBurst2 = &paid;
  play.starBurst3 =
      &Burst(effects, "starBurst3", "✨", {layout::kWallet.x, layout::kWallet.y + 40}, 190);
  play.poof = &Burst(effects, "poof", "💨", layout::kBagOut, 160);
}

}  // namespace scene::till
