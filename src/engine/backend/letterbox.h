#pragma once
// Where the 1280x720 canvas lands on a front end's output of any size: scaled to fit, centred,
// black bars on the long sides. Both front ends draw and hit-test through the same numbers.
#include "engine/backend/backend.h"

namespace engine::backend {

// Canvas point p is at offset + p * scale; the band is the canvas area in whole pixels.
struct Letterbox {
  float scale = 1;
  float offsetX = 0, offsetY = 0;
  int bandX = 0, bandY = 0, bandW = 0, bandH = 0;
};

Letterbox FitCanvas(int outputW, int outputH);

}  // namespace engine::backend
