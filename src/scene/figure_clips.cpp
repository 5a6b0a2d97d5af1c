#include "scene/figure_clips.h"

#include <cmath>
#include <numbers>

#include "engine/game_object.h"

namespace scene {

namespace {

constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;
constexpr float kStepSeconds = 0.5f;
constexpr float kBreathSeconds = 2.4f;

}  // namespace

engine::Animation::Clip StepClip(float restY, float bob, float leanFrom, float lean) {
  engine::Animation::Clip step;
  step.length = kStepSeconds;
  step.loop = true;
  step.pose = [restY, bob, leanFrom, lean](engine::GameObject& o, float t) {
    const float phase = t / kStepSeconds;
    o.localPosition.y = restY + bob * std::abs(std::sin(std::numbers::pi_v<float> * phase));
    o.localEuler.z = leanFrom + lean * std::sin(kTwoPi * phase);
    o.localScale = {1, 1, 1};
  };
  return step;
}

engine::Animation::Clip BreathClip(float restY, bool upright) {
  engine::Animation::Clip idle;
  idle.length = kBreathSeconds;
  idle.loop = true;
  idle.pose = [restY, upright](engine::GameObject& o, float t) {
    o.localPosition.y = restY;
    if (upright) o.localEuler.z = 0;
    const float breath = 1 + 0.025f * std::sin(kTwoPi * t / kBreathSeconds);
    o.localScale = {1, breath, 1};
  };
  return idle;
}

}  // namespace scene
