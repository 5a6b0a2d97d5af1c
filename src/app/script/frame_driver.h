#pragma once
// What a script drives: the game, one frame of 1/60 s at a time, with a finger's events.
#include <string>
#include <vector>

#include "engine/backend/backend.h"
#include "engine/scene.h"

namespace app::script {

class FrameDriver {
 public:
  virtual ~FrameDriver() = default;
  virtual engine::Scene& scene() = 0;
  // Runs one frame of 1/60 s; false when the run is over (the window was closed).
  virtual bool Step(const std::vector<engine::backend::InputEvent>& events) = 0;
  virtual bool SaveScreenshot(const std::string& path) = 0;
};

}  // namespace app::script
