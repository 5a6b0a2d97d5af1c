#include "engine/backend/letterbox.h"

#include <algorithm>
#include <cmath>

namespace engine::backend {

Letterbox FitCanvas(int outputW, int outputH) {
  Letterbox box;
  box.scale = std::min(outputW / kCanvasWidth, outputH / kCanvasHeight);
  box.offsetX = (outputW - kCanvasWidth * box.scale) / 2;
  box.offsetY = (outputH - kCanvasHeight * box.scale) / 2;
  box.bandX = static_cast<int>(std::lround(box.offsetX));
  box.bandY = static_cast<int>(std::lround(box.offsetY));
  box.bandW = static_cast<int>(std::lround(box.offsetX + kCanvasWidth * box.scale)) - box.bandX;
  box.bandH = static_cast<int>(std::lround(box.offsetY + kCanvasHeight * box.scale)) - box.bandY;
  return box;
}

}  // namespace engine::backend
