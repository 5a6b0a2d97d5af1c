#pragma once
// The play screen a pop-up was opened over. The pop-ups that act on play (the Target screen's
// Play and purchases, the save-me choices, the level-end scoring) act on this screen and on no
// other: with a shopping level's checkout half running, the shop screen lies further down and
// must not be touched. Both play screens answer through what they share in core, so the
// screens around play need neither play mode's headers.
#include "core/game_state.h"
#include "core/managers.h"
#include "engine/handle.h"

namespace core {
class PlayScreen;
}

namespace screens {

class PlayScreenBeneath {
 public:
  // The play screen directly below the topmost entry of `popup` on the navigation stack. When
  // there is none (the pop-up was opened over something else), an error line naming the
  // pop-up and `action` is written and the result is empty: every operation then does nothing.
  static PlayScreenBeneath Find(const core::Managers& managers, core::GameState popup,
                                const char* action);

  explicit operator bool() const;
  // The checkout screen, for what only it has (the level's score and coins, the machines);
  // none over the shop.
  core::PlayScreen* Checkout() const;

  // Customers still to serve in the level (one bag each).
  int NoOfCustomers() const;
  void Play() const;
  void UpdateHUD() const;
  // The till's machines; the shop has none.
  void UpdateMachineStatus() const;
  void StartTimerAgain() const;
  void Candy() const;
  void Icecream() const;

 private:
  engine::Handle<core::PlayScreen> screen_;
  bool checkout_ = false;
};

// The till screen while it is showing, wherever it stands in the stack (a purchase made in a
// pop-up over pop-ups shows on it at once); none otherwise.
core::PlayScreen* LiveTill(const core::Managers& managers);

}  // namespace screens
