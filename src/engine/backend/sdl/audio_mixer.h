#pragma once
// Sound through SDL2_mixer. With no sound device the game goes on silently.
#include <memory>

#include "engine/backend/backend.h"

namespace engine::backend::sdl {

// The mixer when a sound device opens; otherwise one calm line on stderr and silence.
std::unique_ptr<Audio> MakeSdlAudio();

}  // namespace engine::backend::sdl
