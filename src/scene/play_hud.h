#pragma once
// The heads-up display of the till and of the shop, laid out alike so that a child finds
// everything in the same place on both: coins, customers still to come and bags along the top
// with the customer's timer bar, settings and pause; the candy and ice-cream power-ups down
// the left. It fills the play screen's HUD fields.
#include <string>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/math.h"

namespace core {
class PlayScreen;
}

namespace scene {

// Where each screen puts the HUD's parts and what it calls its power-up buttons (tests and
// scripts find them by name).
struct PlayHudLayout {
  float hudY = 0;  // the top row
  engine::Vec2 timer;
  engine::Vec2 candy;
  engine::Vec2 icecream;
  std::string candyName;
  std::string icecreamName;
};

// Builds the HUD under `root`; a tap on a power-up runs the screen's own eatCandy or
// eatIcecream, since each screen eats them its own way.
void BuildPlayHud(engine::GameObject& root, core::PlayScreen& screen, const PlayHudLayout& layout,
                  engine::Action eatCandy, engine::Action eatIcecream);

}  // namespace scene
