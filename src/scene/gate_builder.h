#pragma once
#include "engine/scene.h"

namespace scene {

// The grown-ups gate on the topmost canvas, put before the platform's link opener when the
// configuration asks for it.
void BuildGrownUpGate(engine::Scene& scene);

}  // namespace scene
