#pragma once
// A finger on the headless engine: taps and drags sent as the front end would send them, so
// they go through the scene's real hit-testing. Each takes frames of 1/60 s.
#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/scene.h"

namespace testing_support {

// Down and up on the object's centre in one frame (whatever is on top there receives it).
inline void FingerTap(engine::Scene& scene, const engine::GameObject& object) {
  engine::Vec2 at = scene.WorldToScreen({object.position().x, object.position().y});
  using T = engine::backend::InputEvent::Type;
  scene.Frame(1.0f / 60, {{T::PointerDown, at.x, at.y}, {T::PointerUp, at.x, at.y}});
}

// Press at one world point, slide to another over `steps` frames, hold a frame there, release.
inline void FingerDrag(engine::Scene& scene, engine::Vec2 fromWorld, engine::Vec2 toWorld,
                       int steps = 12) {
  using T = engine::backend::InputEvent::Type;
  engine::Vec2 s = scene.WorldToScreen(fromWorld);
  scene.Frame(1.0f / 60, {{T::PointerDown, s.x, s.y}});
  for (int i = 1; i <= steps; ++i) {
    engine::Vec2 w = fromWorld + (toWorld - fromWorld) * (static_cast<float>(i) / steps);
    engine::Vec2 p = scene.WorldToScreen(w);
    scene.Frame(1.0f / 60, {{T::PointerMove, p.x, p.y}});
  }
  engine::Vec2 e = scene.WorldToScreen(toWorld);
  scene.Frame(1.0f / 60, {});
  scene.Frame(1.0f / 60, {{T::PointerUp, e.x, e.y}});
}

}  // namespace testing_support
