// The till screen: the shop, the counter and belt, the customers, the till's machines and
// keypad, the HUD, the effects and the tutorial pointers.
#include "checkout/game_play.h"
#include "scene/screens/screen_builders.h"
#include "scene/ui_kit.h"

namespace scene::screens {

core::BaseMenu& BuildGamePlay(engine::GameObject& templates) {
  engine::GameObject& root = ui::ScreenRoot(templates, "GamePlay");
  auto& play = root.AddComponent<checkout::GamePlay>();
  play.state = core::GameState::GamePlay;
  play.isPopup = false;
  return play;
}

}  // namespace scene::screens
