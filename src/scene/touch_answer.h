#pragma once
// The clock of a short answer to a touch (a shake, a wiggle): it runs in real time, so the
// answer shows even while play stands still, and keeps the window drawing until it is over.
#include "engine/scene.h"

namespace scene {

// Moves `elapsed` on by this frame; true with `t` in 0..1 while the answer lasts, false once
// its `seconds` are over.
inline bool StepTouchAnswer(engine::Scene& scene, double& elapsed, float seconds, float& t) {
  scene.RegisterBusy();
  elapsed += scene.time().unscaledDeltaTime;
  t = static_cast<float>(elapsed) / seconds;
  return t < 1;
}

}  // namespace scene
