#pragma once
// The windowed front end: an SDL window the child plays in, mouse and touch as one pointer.
#include <memory>

#include "engine/backend/backend.h"

namespace engine::backend::sdl {

struct WindowOptions {
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
};

// nullptr, with one line on stderr, when no window can be made (no display). A video driver
// that only pretends to have a screen (dummy, offscreen) counts as none unless it was asked
// for by SDL_VIDEODRIVER.
std::unique_ptr<Video> MakeWindowVideo(const WindowOptions& options = {});

}  // namespace engine::backend::sdl
