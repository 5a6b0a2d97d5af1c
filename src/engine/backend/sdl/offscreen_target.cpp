#include "engine/backend/sdl/offscreen_target.h"

#include <SDL_image.h>

#include <cstdio>

#include "engine/backend/sdl/sdl_init.h"

namespace engine::backend::sdl {

std::unique_ptr<OffscreenTarget> OffscreenTarget::Create(int width, int height) {
  SetCommonHints();
  EnsureTtf();
  UniqueSurface surface(
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!surface) {
    std::fprintf(stderr, "tinytill: no offscreen surface (%s)\n", SDL_GetError());
    return nullptr;
  }
  UniqueRenderer renderer(SDL_CreateSoftwareRenderer(surface.get()));
  if (!renderer) {
    std::fprintf(stderr, "tinytill: no offscreen renderer (%s)\n", SDL_GetError());
    return nullptr;
  }
  return std::unique_ptr<OffscreenTarget>(
      new OffscreenTarget(std::move(surface), std::move(renderer)));
}

OffscreenTarget::OffscreenTarget(UniqueSurface surface, UniqueRenderer renderer)
    : surface_(std::move(surface)),
      renderer_(std::move(renderer)),
      frameRenderer_(renderer_.get()) {}

SDL_Surface* OffscreenTarget::Render(const Frame& frame) {
  frameRenderer_.Draw(frame);
  SDL_RenderFlush(renderer_.get());
  return surface_.get();
}

bool OffscreenTarget::SavePng(const Frame& frame, const std::string& path) {
  SDL_Surface* surface = Render(frame);
  if (IMG_SavePNG(surface, path.c_str()) != 0) {
    std::fprintf(stderr, "tinytill: could not save %s (%s)\n", path.c_str(), IMG_GetError());
    return false;
  }
  return true;
}

UniqueSurface RenderFrameToSurface(const Frame& frame, int width, int height) {
  auto target = OffscreenTarget::Create(width, height);
  if (!target) return nullptr;
  SDL_Surface* drawn = target->Render(frame);
  return UniqueSurface(SDL_DuplicateSurface(drawn));
}

}  // namespace engine::backend::sdl
