#pragma once
#include "engine/component.h"

namespace engine {

// The root of a drawing: a 1280x720 plane scaled and letterboxed to the window. Canvases are
// drawn in sortOrder, so the consent canvas can sit over the game's.
class Canvas : public Behaviour<Canvas> {
 public:
  static constexpr const char* kTypeName = "Canvas";
  int sortOrder = 0;
  // A window point to a point of this canvas's rectangle, in its local space (centre origin).
  Vec2 ScreenToLocal(Vec2 screen) const;
  Vec2 LocalToWorld(Vec2 local) const;
};

}  // namespace engine
