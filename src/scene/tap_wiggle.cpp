#include "scene/tap_wiggle.h"

#include <cmath>
#include <numbers>

#include "core/sound_manager.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/ui/button.h"
#include "scene/touch_answer.h"

namespace scene {

namespace {
constexpr float kSwings = 2;  // back-and-forth turns over the whole wiggle
}  // namespace

engine::GameObject* TapWiggle::Target() const {
  return target.get() != nullptr ? target.get() : &gameObject();
}

void TapWiggle::OnPointerDown(const engine::PointerEvent&) {
  if (onlyWhenLocked) {
    const auto* button = gameObject().GetComponent<engine::Button>();
    if (button != nullptr && button->enabled() && button->interactable) return;
  }
  managers.PlayOneShot(&core::SoundManager::bonk);
  Wiggle();
}

void TapWiggle::Wiggle() {
  if (!wiggling()) restAngle_ = Target()->localEuler.z;
  elapsed_ = 0;
}

void TapWiggle::Update() {
  if (!wiggling()) return;
  float t = 0;
  if (!StepTouchAnswer(scene(), elapsed_, seconds, t)) {
    Finish();
    return;
  }
  const float swing = scene().ReducedMotion() ? 0.0f : degrees * (1 - t);
  Target()->localEuler.z =
      restAngle_ + swing * std::sin(2 * std::numbers::pi_v<float> * kSwings * t);
}

void TapWiggle::OnDisable() {
  if (wiggling()) Finish();
}

void TapWiggle::Finish() {
  elapsed_ = -1;
  Target()->localEuler.z = restAngle_;
}

}  // namespace scene
