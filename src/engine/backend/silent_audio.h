#pragma once
// Sound that plays nothing: headless runs, and any front end whose device has no sound.
#include <memory>

#include "engine/backend/backend.h"

namespace engine::backend {

std::unique_ptr<Audio> MakeSilentAudio();

}  // namespace engine::backend
