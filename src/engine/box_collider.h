#pragma once
#include "engine/component.h"

namespace engine {

// A 2D box trigger. Its box is the object's rectangle scaled by `scale` (drop zones larger
// than their pictures), moved by `offset`. Contacts are reported to every component of both
// objects, begin and end, also while a finger still holds one of them.
class BoxCollider2D : public Behaviour<BoxCollider2D> {
 public:
  static constexpr const char* kTypeName = "BoxCollider2D";
  BoxCollider2D() { collider_ = true; }
  Vec2 scale{1, 1};
  Vec2 offset;
  Rect WorldBox() const;
  // The same, inside the contact solve, which moves nothing while it works the boxes out.
  Rect WorldBoxIn(unsigned long long solveStamp) const;
};

}  // namespace engine
