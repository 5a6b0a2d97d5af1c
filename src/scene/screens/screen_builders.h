#pragma once
// One builder per screen template, each in its own file. A builder makes the screen's template
// under `templates` (inactive), wires its controls and returns the screen component.
#include "core/base_menu.h"
#include "engine/game_object.h"

namespace scene::screens {

core::BaseMenu& BuildMainMenu(engine::GameObject& templates);
core::BaseMenu& BuildQuit(engine::GameObject& templates);
core::BaseMenu& BuildRateUsPanel(engine::GameObject& templates);
core::BaseMenu& BuildSettings(engine::GameObject& templates);
core::BaseMenu& BuildScenarioSelection(engine::GameObject& templates);
core::BaseMenu& BuildLevelSelection(engine::GameObject& templates);
// (new screens: declare their builder above this line)

// The consent screen sits on its own canvas over the game, outside the navigation stack.
void BuildConsent(engine::GameObject& consentCanvas);

}  // namespace scene::screens
