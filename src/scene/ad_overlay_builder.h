#pragma once
#include "engine/scene.h"

namespace scene {

// The house ads' full-screen panels on their own canvas above everything but the grown-ups
// gate. Installs the house ad service when ads are switched on in the configuration.
void BuildAdOverlay(engine::Scene& scene);

}  // namespace scene
