#pragma once
// The play screen a pop-up was opened over. The pop-ups that act on play (the Target screen's
// Play and purchases, the save-me choices, the level-end scoring) act on this screen and on no
// other: with a shopping level's checkout half running, the shop screen lies further down and
// must not be touched.
#include "core/game_state.h"
#include "core/managers.h"
#include "engine/handle.h"

namespace checkout {
class GamePlay;
}
namespace shopping {
class Shopping;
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
  checkout::GamePlay* Checkout() const;
  // The shop screen, when the pop-up was opened over the shopping half of a level.
  shopping::Shopping* Shop() const;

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
  engine::Handle<checkout::GamePlay> checkout_;
  engine::Handle<shopping::Shopping> shop_;
};

}  // namespace screens
