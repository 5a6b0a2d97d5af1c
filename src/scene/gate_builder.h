#pragma once
#include "engine/scene.h"
#include "services/grown_up_gate.h"

namespace scene {

// The grown-ups gate on the topmost canvas, put before the platform's link opener when the
// configuration asks for it. Returns the gate, or none when the configuration switches it off.
services::GrownUpGate* BuildGrownUpGate(engine::Scene& scene);

}  // namespace scene
