#pragma once
// A frame drawn into memory with SDL's software renderer: screenshots, the headless front
// end, and tests. Needs no window and no video driver.
#include <memory>
#include <string>

#include "engine/backend/backend.h"
#include "engine/backend/sdl/renderer.h"
#include "engine/backend/sdl/sdl_handles.h"

namespace engine::backend::sdl {

class OffscreenTarget {
 public:
  // nullptr (with a line on stderr) when the surface or renderer cannot be made.
  static std::unique_ptr<OffscreenTarget> Create(int width, int height);

  // Draws the frame letterboxed into the target's surface (ARGB8888) and returns it.
  SDL_Surface* Render(const Frame& frame);
  bool SavePng(const Frame& frame, const std::string& path);

 private:
  OffscreenTarget(UniqueSurface surface, UniqueRenderer renderer);
  UniqueSurface surface_;
  UniqueRenderer renderer_;
  FrameRenderer frameRenderer_;
};

// A new surface of any size with the frame drawn as a window of that size would show it.
UniqueSurface RenderFrameToSurface(const Frame& frame, int width, int height);

}  // namespace engine::backend::sdl
