#include "scene/sliding_hand.h"

#include <algorithm>
#include <cmath>

#include "engine/scene.h"
#include "engine/ui/image.h"

namespace scene {

namespace {

// A round: the hand comes down on the thing, carries it across, lifts off and rests unseen.
constexpr double kAppear = 0.35;
constexpr double kCarry = 1.1;
constexpr double kLift = 0.35;

float Smooth(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

}  // namespace

SlidingHand::Pose SlidingHand::PoseAt(double seconds, engine::Vec2 start, engine::Vec2 end) {
  const double t = std::fmod(std::max(0.0, seconds), kRoundSeconds);
  Pose pose;
  if (t < kAppear) {
    const float k = static_cast<float>(t / kAppear);
    pose.at = start;
    pose.alpha = k;
    pose.scale = 1.1f - 0.2f * k;  // pressing down on it
  } else if (t < kAppear + kCarry) {
    const float k = Smooth(static_cast<float>((t - kAppear) / kCarry));
    pose.at = start + (end - start) * k;
    pose.alpha = 1;
    pose.scale = 0.9f;
  } else if (t < kAppear + kCarry + kLift) {
    const float k = static_cast<float>((t - kAppear - kCarry) / kLift);
    pose.at = end;
    pose.alpha = 1 - k;
    pose.scale = 0.9f + 0.2f * k;  // letting go
  } else {
    pose.at = end;
    pose.alpha = 0;
    pose.scale = 1.1f;
  }
  return pose;
}

engine::Vec2 SlidingHand::End(const engine::ObjectRef& object, engine::Vec2 point) const {
  engine::GameObject* frame = space.get() != nullptr ? space.get() : gameObject().parent();
  if (engine::GameObject* o = object.get()) {
    const engine::Vec3 p = o->position();
    return {p.x, p.y};
  }
  return frame != nullptr ? frame->TransformPoint(point) : point;
}

void SlidingHand::Update() {
  // Paused play: the hand stands where it is and asks for no frames.
  if (scene().timeScale() > 0) scene().RegisterBusy();
  elapsed_ += scene().time().deltaTime;
  Place();
}

SlidingHand::Pose SlidingHand::StillPoseAt(double seconds, engine::Vec2 start, engine::Vec2 end) {
  // Without the slide: the hand fades in and out on the thing, then on where it goes.
  const double t = std::fmod(std::max(0.0, seconds), kRoundSeconds);
  const double half = kRoundSeconds / 2;
  const double within = t < half ? t : t - half;
  Pose pose;
  pose.at = t < half ? start : end;
  pose.scale = 1;
  pose.alpha = static_cast<float>(std::clamp(std::min(within, half - within) / 0.2, 0.0, 1.0));
  return pose;
}

void SlidingHand::Place() {
  const engine::Vec2 start = End(fromObject, from), end = End(toObject, to);
  const Pose pose =
      scene().ReducedMotion() ? StillPoseAt(elapsed_, start, end) : PoseAt(elapsed_, start, end);
  engine::GameObject& hand = gameObject();
  const engine::Vec2 centre = pose.at + fingertip * pose.scale;
  hand.SetPosition({centre.x, centre.y, 0});
  hand.localScale = {pose.scale, pose.scale, 1};
  if (auto* image = hand.GetComponent<engine::Image>())
    image->color.a = static_cast<std::uint8_t>(std::lround(opacity * pose.alpha));
}

}  // namespace scene
