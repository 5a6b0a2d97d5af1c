#pragma once
// Switches for scene objects a screen holds by handle. An object that is gone (a screen copy
// torn down, a part a layout leaves out) reads as none, and switching it does nothing.
#include <charconv>
#include <string>
#include <string_view>
#include <system_error>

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
  // The HUD sets its counts every frame and they seldom change: the digits are written into a
  // buffer on the stack and the label is only touched when they differ.
  engine::Text* t = label.get();
  if (t == nullptr) return;
  char digits[16];
  const auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
  const std::string_view now(digits, static_cast<std::size_t>(end - digits));
  if (error == std::errc() && t->text != now) t->text.assign(now);
}

// The object's button answers taps, or not.
inline void SwitchButton(const engine::ObjectRef& object, bool on) {
  if (engine::GameObject* o = object.get())
    if (auto* button = o->GetComponent<engine::Button>()) button->SetEnabled(on);
}

}  // namespace core
