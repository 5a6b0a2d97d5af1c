#pragma once
// Showing and hiding an object held by handle. An object that is gone (a screen copy torn
// down, a part a layout leaves out) reads as none, and switching it does nothing.
#include "engine/game_object.h"
#include "engine/handle.h"

namespace engine {

inline void SetActive(const ObjectRef& object, bool active) {
  if (GameObject* o = object.get()) o->SetActive(active);
}

}  // namespace engine
