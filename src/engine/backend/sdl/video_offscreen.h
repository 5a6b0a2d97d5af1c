#pragma once
// The headless front end (--headless): no window and no video driver. It draws only when a
// screenshot is asked for, at the canvas size.
#include <memory>

#include "engine/backend/backend.h"

namespace engine::backend::sdl {

// nullptr only when not even a memory surface can be made.
std::unique_ptr<Video> MakeOffscreenVideo();

}  // namespace engine::backend::sdl
