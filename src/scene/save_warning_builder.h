#pragma once
#include "engine/scene.h"

namespace scene {

// The picture that says progress is not being kept, on its own canvas over the screens, the
// consent card and the ads (beneath the grown-ups' gate), driven by the settings store.
void BuildSaveWarning(engine::Scene& scene);

}  // namespace scene
