#pragma once
// Tweens move, turn and pulse screen elements. Each holds a start and an end value, a
// duration and a delay in seconds (game time), an easing and a repeat mode, may play forward
// by itself the first time it is switched on, and runs its completion actions at every end.
// Switching a tween off freezes its element where it is; on again, it resumes. Playing a tween
// switches it on.
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/scene.h"

namespace motion {

enum class Ease { Linear, QuadIn, QuadOut };
enum class Repeat { Once, Loop, PingPong };

float Eased(Ease ease, float t);

template <class Derived, class V>
class Tween : public engine::Behaviour<Derived> {
 public:
  V from{};
  V to{};
  float duration = 1;
  float delay = 0;
  Ease ease = Ease::Linear;
  Repeat repeat = Repeat::Once;
  bool playOnStart = false;
  engine::ActionList onComplete;

  void PlayForward() { Begin(true); }
  void PlayReverse() { Begin(false); }
  bool playing() const { return playing_; }
  bool forward() const { return forward_; }

  void Start() override {
    if (playOnStart && !playing_) Begin(true);
  }

  void Update() override {
    if (!playing_) return;
    this->scene().RegisterBusy();
    elapsed_ += this->scene().time().deltaTime;
    if (elapsed_ < delay) return;
    float t = duration > 0 ? (elapsed_ - delay) / duration : 1.0f;
    if (t < 1) {
      float k = Eased(ease, t);
      Apply(forward_ ? Mix(from, to, k) : Mix(to, from, k));
      return;
    }
    // Exactly the end value, then the repeat rule, then the completion actions.
    Apply(forward_ ? to : from);
    float overshoot = elapsed_ - delay - duration;
    switch (repeat) {
      case Repeat::Once:
        playing_ = false;
        break;
      case Repeat::Loop:
        elapsed_ = delay + overshoot;
        break;
      case Repeat::PingPong:
        forward_ = !forward_;
        elapsed_ = delay + overshoot;
        break;
    }
    engine::Run(onComplete);
  }

 protected:
  virtual void Apply(const V& value) = 0;

 private:
  static V Mix(const V& a, const V& b, float k) { return a + (b - a) * k; }
  void Begin(bool forwardDirection) {
    forward_ = forwardDirection;
    elapsed_ = 0;
    playing_ = true;
    if (delay <= 0) Apply(forward_ ? from : to);
    this->SetEnabled(true);
  }
  bool playing_ = false;
  bool forward_ = true;
  float elapsed_ = 0;
};

// The element's anchored position (x, y of its local position).
class MoveTween : public Tween<MoveTween, engine::Vec2> {
 public:
  static constexpr const char* kTypeName = "MoveTween";

 protected:
  void Apply(const engine::Vec2& v) override {
    gameObject().localPosition.x = v.x;
    gameObject().localPosition.y = v.y;
  }
};

// The element's angle in the screen plane, in degrees.
class RotateTween : public Tween<RotateTween, float> {
 public:
  static constexpr const char* kTypeName = "RotateTween";

 protected:
  void Apply(const float& v) override { gameObject().localEuler.z = v; }
};

class ScaleTween : public Tween<ScaleTween, engine::Vec3> {
 public:
  static constexpr const char* kTypeName = "ScaleTween";

 protected:
  void Apply(const engine::Vec3& v) override { gameObject().localScale = v; }
};

}  // namespace motion
