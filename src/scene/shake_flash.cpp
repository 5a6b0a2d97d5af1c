#include "scene/shake_flash.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/ui/image.h"
#include "scene/touch_answer.h"

namespace scene {

namespace {

constexpr float kShakes = 3;  // side-to-side swings over the whole shake

std::uint8_t Mix(std::uint8_t a, std::uint8_t b, float k) {
  return static_cast<std::uint8_t>(std::lround(a + (b - a) * k));
}

}  // namespace

void ShakeFlash::Play() {
  // A second wrong price during the shake starts it again from where the object rests.
  if (!playing()) {
    restX_ = gameObject().localPosition.x;
    if (auto* image = gameObject().GetComponent<engine::Image>()) restColor_ = image->color;
  }
  elapsed_ = 0;
  Update();
}

void ShakeFlash::Update() {
  if (!playing()) return;
  float t = 0;
  if (!StepTouchAnswer(scene(), elapsed_, seconds, t)) {
    Finish();
    return;
  }
  const float fade = 1 - t;
  // With less motion asked for, the flash says it alone.
  const float shake = scene().ReducedMotion() ? 0.0f : distance * fade;
  gameObject().localPosition.x =
      restX_ + shake * std::sin(2 * std::numbers::pi_v<float> * kShakes * t);
  if (auto* image = gameObject().GetComponent<engine::Image>()) {
    const float red = std::clamp(fade * 1.6f, 0.0f, 1.0f);  // holds, then fades back
    image->color = {Mix(restColor_.r, flash.r, red), Mix(restColor_.g, flash.g, red),
                    Mix(restColor_.b, flash.b, red), restColor_.a};
  }
}

void ShakeFlash::OnDisable() {
  if (playing()) Finish();
}

void ShakeFlash::Finish() {
  elapsed_ = -1;
  gameObject().localPosition.x = restX_;
  if (auto* image = gameObject().GetComponent<engine::Image>()) image->color = restColor_;
}

}  // namespace scene
