#pragma once
// Switches for scene objects a screen holds by handle. An object that is gone (a screen copy
// torn down, a part a layout leaves out) reads as none, and switching it does nothing.
#include <string>

#include "engine/game_object.h"
#include "engine/handle.h"
#include "engine/object_switch.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "motion/tween.h"

namespace core {

using engine::SetActive;

inline bool IsActive(const engine::ObjectRef& object) {
  engine::GameObject* o = object.get();
  return o != nullptr && o->activeInHierarchy();
}

// The object's highlight pulse, on or off.
inline void SwitchScaleTween(const engine::ObjectRef& object, bool on) {
  if (engine::GameObject* o = object.get())
    if (auto* tween = o->GetComponent<motion::ScaleTween>()) tween->SetEnabled(on);
}

inline void SetText(const engine::Handle<engine::Text>& label, const std::string& text) {
  if (engine::Text* t = label.get()) t->text = text;
}

inline void SetText(const engine::Handle<engine::Text>& label, int value) {
  SetText(label, std::to_string(value));
}

// The object's button answers taps, or not.
inline void SwitchButton(const engine::ObjectRef& object, bool on) {
  if (engine::GameObject* o = object.get())
    if (auto* button = o->GetComponent<engine::Button>()) button->SetEnabled(on);
}

}  // namespace core
