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
core::BaseMenu& BuildTarget(engine::GameObject& templates);
core::BaseMenu& BuildLevelComplete(engine::GameObject& templates);
core::BaseMenu& BuildLevelFailed(engine::GameObject& templates);
core::BaseMenu& BuildPause(engine::GameObject& templates);
core::BaseMenu& BuildSaveMe(engine::GameObject& templates);
core::BaseMenu& BuildGamePlay(engine::GameObject& templates);
core::BaseMenu& BuildStore(engine::GameObject& templates);
core::BaseMenu& BuildInsufficientCoins(engine::GameObject& templates);
core::BaseMenu& BuildInsufficientBags(engine::GameObject& templates);
core::BaseMenu& BuildInsufficientPowerups(engine::GameObject& templates);
core::BaseMenu& BuildPurchaseSuccessful(engine::GameObject& templates);
core::BaseMenu& BuildMachineUnlock(engine::GameObject& templates);
core::BaseMenu& BuildMachineRepair(engine::GameObject& templates);
// The lock pop-ups come in two forms (see screens/lock_popups.h); the game uses the plain one.
enum class LockForm { kPlain, kTimed };
core::BaseMenu& BuildCardLock(engine::GameObject& templates, LockForm form = LockForm::kPlain);
core::BaseMenu& BuildScannerLock(engine::GameObject& templates, LockForm form = LockForm::kPlain);
core::BaseMenu& BuildShopping(engine::GameObject& templates);
// (new screens: declare their builder above this line)

// The consent screen sits on its own canvas over the game, outside the navigation stack.
void BuildConsent(engine::GameObject& consentCanvas);

}  // namespace scene::screens
