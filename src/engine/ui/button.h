#pragma once
#include "engine/component.h"

namespace engine {

// A tappable control. Switched off (component disabled) it ignores taps and lets them pass
// to a parent; not interactable it swallows them and shows greyed.
class Button : public Behaviour<Button> {
 public:
  static constexpr const char* kTypeName = "Button";
  bool interactable = true;
  ActionList onClick;
  // A desktop keyboard key that presses this button as a tap on it would (0: none); see
  // backend::InputEvent::key for the keys there are.
  char key = 0;

  bool WantsTap() const override { return true; }
  void OnTap(const PointerEvent&) override;
  // What a tap does; the driver calls it through the same hit-testing as a finger.
  void Click();
};

}  // namespace engine
