#pragma once
// What the robot reads off the scene, as a child's eyes would: where a thing is, whether it is on
// the screen, whether a finger could press it, whether it is still moving.
#include <string>

#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "motion/tween.h"

namespace robot {

inline engine::Vec2 Centre(const engine::GameObject& o) {
  return {o.position().x, o.position().y};
}

inline bool OnCanvas(const engine::GameObject& o) {
  engine::Vec2 c = Centre(o);
  return c.x > 0 && c.x < 1280 && c.y > 0 && c.y < 720;
}

inline bool Pressable(const engine::GameObject& o) {
  if (!o.activeInHierarchy()) return false;
  auto* b = o.GetComponent<engine::Button>();
  return b != nullptr && b->enabled() && b->interactable;
}

inline engine::GameObject* FindNamed(engine::GameObject& root, const std::string& name) {
  if (!root.activeSelf()) return nullptr;
  if (root.name == name) return &root;
  for (const auto& child : root.children())
    if (engine::GameObject* found = FindNamed(*child, name)) return found;
  return nullptr;
}

// Asked every frame of the object on the belt and the bag: no list of the tweens is built, and
// an object with none or one of a kind (which the object remembers) casts nothing.
template <class Tween>
bool TweenPlaying(const engine::GameObject& o) {
  return o.AnyComponent<Tween>([](const Tween& t) { return t.enabled() && t.playing(); });
}

inline bool AnyTweenPlaying(const engine::GameObject& o) {
  return TweenPlaying<motion::MoveTween>(o) || TweenPlaying<motion::RotateTween>(o);
}

}  // namespace robot
