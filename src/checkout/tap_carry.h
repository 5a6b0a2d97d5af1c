#pragma once
// A piece carried by taps, for a child who cannot drag yet: the first tap lifts it where it
// lies, a tap on where it goes completes the move as a drop there would, and a tap anywhere
// else puts it back. The drag components keep one each.
#include <functional>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/math.h"

namespace checkout {

class TapCarry {
 public:
  // How far a lifted piece rises and how much it grows, so the child sees it is in hand.
  static constexpr float kRise = 22;
  static constexpr float kGrow = 1.15f;

  bool Lifted() const { return lifted_; }
  // Raises the piece from where it lies now.
  void Lift(engine::GameObject& piece);
  // Lowers it onto its place again, at its own size.
  void Lower(engine::GameObject& piece);
  // The second tap, at `at`, with the piece lifted and lowered again: on `target` the piece is
  // set down there as a finger would hold it, so this frame's contacts take it, and `letGo`
  // runs next as the finger lifts; anywhere else `letGo` puts it back at once. True when the
  // tap is spent (on the target, or on the piece itself); false lets it go on to what it
  // landed on.
  bool SecondTap(engine::Component& piece, engine::GameObject* target, engine::Vec2 at,
                 const std::function<void()>& letGo);

 private:
  bool lifted_ = false;
  engine::Vec3 restScale_{1, 1, 1};
};

// True when a tap at `world` lands on the target: on its drop zone (its box collider, which
// is larger than its picture), or on its rectangle when it has none.
bool TapLandsOn(const engine::GameObject& target, engine::Vec2 world);

}  // namespace checkout
