#include "checkout/tap_carry.h"

#include "engine/box_collider.h"

namespace checkout {

void TapCarry::Lift(engine::GameObject& piece) {
  if (lifted_) return;
  lifted_ = true;
  restScale_ = piece.localScale;
  piece.localPosition.y += kRise;
  piece.localScale = {restScale_.x * kGrow, restScale_.y * kGrow, restScale_.z};
}

void TapCarry::Lower(engine::GameObject& piece) {
  if (!lifted_) return;
  lifted_ = false;
  piece.localScale = restScale_;
}

bool TapCarry::SecondTap(engine::Component& piece, engine::GameObject* target, engine::Vec2 at,
                         const std::function<void()>& letGo) {
  engine::GameObject& object = piece.gameObject();
  if (target == nullptr || !TapLandsOn(*target, at)) {
    letGo();
    // A tap on the piece itself only puts it down; one elsewhere goes on to what it landed on.
    return object.WorldRect().Contains(at);
  }
  const engine::Vec3 there = target->position();
  object.SetPosition({there.x, there.y, 0});
  piece.Invoke("LetGo", 0, letGo);
  return true;
}

bool TapLandsOn(const engine::GameObject& target, engine::Vec2 world) {
  if (!target.activeInHierarchy()) return false;
  if (const auto* zone = target.GetComponent<engine::BoxCollider2D>(); zone && zone->enabled())
    return zone->WorldBox().Contains(world);
  return target.WorldRect().Contains(world);
}

}  // namespace checkout
