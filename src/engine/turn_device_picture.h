#pragma once
// What is drawn while the screen stands taller than wide: the game is laid out for a device
// held sideways, so instead of a small strip of it, a picture asks to turn the device. It needs
// no reading: a device standing upright, a turning arrow, and the same device lying on its side
// with a happy face on it.
#include "engine/backend/backend.h"
#include "engine/math.h"

namespace engine {

// True for a screen of that size in pixels that is taller than wide.
inline bool IsPortrait(Vec2 screen) {
  return screen.y > screen.x;
}

// Replaces the frame's picture by the request to turn the device.
void DrawTurnDevicePicture(backend::Frame& frame);

}  // namespace engine
