// The till's heads-up display: the play screen's HUD at the till's places, with the till's
// names for the power-up buttons.
#include "checkout/game_play.h"
#include "scene/play_hud.h"
#include "scene/till/layout.h"
#include "scene/till/till_parts.h"

namespace scene::till {

void BuildHud(engine::GameObject& root, checkout::GamePlay& play) {
  BuildPlayHud(root, play,
               {.hudY = layout::kHudY,
                .timer = layout::kTimer,
                .candy = layout::kCandy,
                .icecream = layout::kIcecream,
                .candyName = "candyButton",
                .icecreamName = "icecreamButton"},
               engine::Action::To(&play, [](checkout::GamePlay& p) { p.Candy(); }),
               engine::Action::To(&play, [](checkout::GamePlay& p) { p.Icecream(); }));
}

}  // namespace scene::till
