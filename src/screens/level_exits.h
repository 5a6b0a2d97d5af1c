#pragma once
// What the pop-ups over a level do on the way out of it. The lightbulb hint sits over the play
// screens: a pop-up hides it while it is up and shows it again when the player goes on.
#include "core/managers.h"

namespace screens {

void SetLightbulb(const core::Managers& managers, bool shown);

// The level from its start: the play screen of its kind, with its Target screen over it.
void PushLevelStart(const core::GameManager& gm, core::MenuManager& menus);

// Only the pop-up on top closes: pushing the new play screen replaces the old one, and the
// level starts again from its Target screen.
void ReplayLevel(const core::Managers& managers);

// The pop-up on top closes and the main menu comes, with its music.
void CloseToMainMenu(const core::Managers& managers);

}  // namespace screens
