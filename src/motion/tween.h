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
  // A repeating tween rests after this many ends (0: it repeats for as long as it is on).
  int repeatLimit = 0;
  engine::ActionList onComplete;

  void PlayForward() { Begin(true); }
  void PlayReverse() { Begin(false); }
  bool playing() const { return run_.playing; }
  bool forward() const { return run_.forward; }

  void Start() override {
    if (playOnStart && !run_.playing) Begin(true);
  }

  void Update() override {
    if (!run_.playing) return;
    // Paused play: game time stands, and so does the tween; it asks for no frames until play
    // goes on (which a touch does, and a touch wakes the window).
    if (this->scene().timeScale() <= 0) return;
    this->scene().RegisterBusy();
    // Summed in double with a little slack, like the scene's clock: 60 frames of 1/60 s in
    // float come to just under 1, and a 1 s tween would end a frame late.
    run_.elapsed += this->scene().time().deltaTime;
    if (run_.elapsed < delay) return;
    double into = run_.elapsed - delay;
    if (duration > 0 && into < duration - kEndSlack) {
      float k = Eased(ease, static_cast<float>(into / duration));
      Apply(run_.forward ? Mix(from, to, k) : Mix(to, from, k));
      return;
    }
    // Exactly the end value, then the repeat rule, then the completion actions.
    Apply(run_.forward ? to : from);
    double overshoot = into > duration ? into - duration : 0.0;
    switch (repeat) {
      case Repeat::Once:
        run_.playing = false;
        break;
      case Repeat::Loop:
        run_.elapsed = delay + overshoot;
        break;
      case Repeat::PingPong:
        run_.forward = !run_.forward;
        run_.elapsed = delay + overshoot;
        break;
    }
    if (repeatLimit > 0 && ++run_.ends >= repeatLimit) run_.playing = false;
    engine::Run(onComplete);
  }

 protected:
  virtual void Apply(const V& value) = 0;

 private:
  static constexpr double kEndSlack = 1e-6;
  static V Mix(const V& a, const V& b, float k) { return a + (b - a) * k; }
  void Begin(bool forwardDirection) {
    run_.forward = forwardDirection;
    run_.elapsed = 0;
    run_.ends = 0;
    run_.playing = true;
    if (delay <= 0) Apply(run_.forward ? from : to);
    this->SetEnabled(true);
  }
  // Where the tween is in its play. A copy (a screen copied from its template) gets the
  // settings only and plays afresh.
  struct RunState {
    bool playing = false;
    bool forward = true;
    double elapsed = 0;
    int ends = 0;
    RunState() = default;
    RunState(const RunState&) {}
    RunState& operator=(const RunState&) { return *this; }
  };
  RunState run_;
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

  // A repeating scale is a pulse: with less motion asked for, or under a full-screen card, it
  // rests at its start size and asks for no frames.
  void Update() override {
    if (repeat != Repeat::Once && playing() &&
        (scene().ReducedMotion() || scene().UnderCover(gameObject()))) {
      Apply(from);
      return;
    }
    Tween<ScaleTween, engine::Vec3>::Update();
  }

 protected:
  void Apply(const engine::Vec3& v) override { gameObject().localScale = v; }
};

}  // namespace motion
