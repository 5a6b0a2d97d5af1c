#pragma once
// The keypad's tutorial hand: it stands on the next key of the price being keyed (the first
// digit, then the next, ...), or on clear once a wrong key has been pressed. When the next key
// is the one just pressed (the second 1 of 11) it lifts and presses again, so that a child
// sees "once more".
#include <array>
#include <string>

#include "checkout/calculator.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/handle.h"
#include "engine/math.h"

namespace scene::till {

class KeypadHand : public engine::Behaviour<KeypadHand> {
 public:
  static constexpr const char* kTypeName = "KeypadHand";
  engine::Handle<checkout::Calculator> calculator;
  std::array<engine::ObjectRef, 10> digits;
  engine::ObjectRef clearKey;
  engine::ObjectRef addKey;
  // From the key's centre to the hand's: the fingertip at the top of "👆" lands on the key.
  engine::Vec2 fingertip{16, -58};
  // How high the hand lifts to press the same key again, and how long the press takes.
  static constexpr float kPressLift = 30;
  static constexpr double kPressSeconds = 0.45;

  // The key the hand stands on now; none while no price is pending.
  engine::GameObject* Target() const;
  // Also when it comes on, so that it is never drawn where it stood before.
  void OnEnable() override {
    pressing_ = 0;
    lastKey_ = nullptr;
    Update();
  }
  void Update() override;

 private:
  const engine::GameObject* lastKey_ = nullptr;
  std::string lastEntry_;
  double pressing_ = 0;  // seconds left of a press again
};

}  // namespace scene::till
