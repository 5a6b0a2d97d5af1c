#include "engine/backend/sdl/links.h"

#include <SDL.h>

namespace engine::backend::sdl {

bool OpenUrl(const std::string& url) {
  return SDL_OpenURL(url.c_str()) == 0;
}

}  // namespace engine::backend::sdl
