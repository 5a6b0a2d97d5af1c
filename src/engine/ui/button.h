#pragma once
#include "engine/component.h"

namespace engine {

// A tappable control. Switched off (component disabled) it ignores taps and lets them pass
// to a parent; not interactable it swallows them. Not interactable, switched off or not, it
// and everything on it show greyed.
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

// How a greyed control is drawn: its shapes a pale grey that keeps a hint of their colour, its
// words a dark grey that stays readable on them, its pictures faded.
Color GreyedShape(Color c);
Color GreyedText(Color c);
Color GreyedGlyph(Color c);
// Whether the object is drawn greyed: it or an object above it is a control that cannot be
// pressed.
bool DrawnGreyed(const GameObject& object);

}  // namespace engine
