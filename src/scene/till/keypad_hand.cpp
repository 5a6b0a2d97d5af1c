#include "scene/till/keypad_hand.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "checkout/keypad_hint.h"
#include "engine/scene.h"

namespace scene::till {

engine::GameObject* KeypadHand::Target() const {
  const checkout::Calculator* calc = calculator.get();
  if (calc == nullptr) return nullptr;
  const auto next = checkout::NextKeyFor(calc->CurrentItemCost(), calc->TempCost());
  if (!next) return nullptr;
  switch (next->kind) {
    case checkout::NextKey::Kind::Digit:
      return digits[static_cast<std::size_t>(next->digit)].get();
    case checkout::NextKey::Kind::Clear:
      return clearKey.get();
    case checkout::NextKey::Kind::Add:
      return addKey.get();
  }
  return nullptr;
}

void KeypadHand::Update() {
  const engine::GameObject* key = Target();
  if (key == nullptr) return;
  const checkout::Calculator* calc = calculator.get();
  const std::string entry = calc->TempCost().value_or("");
  // A key was pressed and the next is the same key: press it again.
  if (entry != lastEntry_ && key == lastKey_ && !entry.empty() && !scene().ReducedMotion())
    pressing_ = kPressSeconds;
  lastEntry_ = entry;
  lastKey_ = key;
  float lift = 0;
  if (pressing_ > 0) {
    if (scene().timeScale() > 0) scene().RegisterBusy();  // paused play: the press stands
    pressing_ = std::max(0.0, pressing_ - scene().time().deltaTime);
    const double t = 1 - pressing_ / kPressSeconds;
    lift = kPressLift * static_cast<float>(std::sin(std::numbers::pi * t));
  }
  const engine::Vec3 at = key->position();
  gameObject().SetPosition({at.x + fingertip.x, at.y + fingertip.y + lift, 0});
}

}  // namespace scene::till
