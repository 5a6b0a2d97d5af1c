// The shop's heads-up display: the play screen's HUD, laid out as at the till, with the shop's
// names for the power-up buttons.
#include "scene/play_hud.h"
#include "scene/shop/shop_layout.h"
#include "scene/shop/shop_parts.h"
#include "shopping/shopping.h"

namespace scene::shop {

void BuildShopHud(engine::GameObject& root, shopping::Shopping& shop) {
  BuildPlayHud(root, shop,
               {.hudY = layout::kHudY,
                .timer = layout::kTimer,
                .candy = layout::kCandy,
                .icecream = layout::kIcecream,
                .candyName = "CandyButton",
                .icecreamName = "IcecreamButton"},
               engine::Action::To(&shop, [](shopping::Shopping& s) { s.Candy(); }),
               engine::Action::To(&shop, [](shopping::Shopping& s) { s.Icecream(); }));
}

}  // namespace scene::shop
