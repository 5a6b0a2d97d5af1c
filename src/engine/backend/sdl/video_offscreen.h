#pragma once
// The headless front end (--headless): no window and no video driver. It draws only when a
// screenshot is asked for, at the canvas size.
#include <memory>

#include "engine/backend/backend.h"

namespace engine::backend::sdl {

// Makes its drawing surface at the first screenshot; a screenshot that cannot be drawn fails
// with a line on stderr and the run goes on.
std::unique_ptr<Video> MakeOffscreenVideo();

}  // namespace engine::backend::sdl
