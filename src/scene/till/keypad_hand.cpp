#include "scene/till/keypad_hand.h"

#include "checkout/keypad_hint.h"

namespace scene::till {

engine::GameObject* KeypadHand::Target() const {
  const checkout::Calculator* calc = calculator.get();
  if (calc == nullptr) return nullptr;
  const auto next = checkout::NextKeyFor(calc->currentItemCost, calc->tempCost);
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
  const engine::Vec3 at = key->position();
  gameObject().SetPosition({at.x + fingertip.x, at.y + fingertip.y, 0});
}

}  // namespace scene::till
