#include "engine/backend/sdl/sdl_init.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdio>

namespace engine::backend::sdl {

void SetCommonHints() {
  static bool done = false;
  if (done) return;
  done = true;
  // A touch arrives once, as a finger; a click once, as a mouse. The window merges them.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
#ifdef SDL_HINT_APP_NAME
  SDL_SetHint(SDL_HINT_APP_NAME, "Tiny Till");
#endif
}

bool InitSubsystem(Uint32 flags) {
  SetCommonHints();
  return SDL_InitSubSystem(flags) == 0;
}

bool EnsureTtf() {
  static int state = 0;  // 0 not tried, 1 ok, -1 failed
  if (state == 0) {
    if (TTF_Init() == 0) {
      state = 1;
    } else {
      state = -1;
      std::fprintf(stderr, "tinytill: fonts unavailable (%s); text will not be drawn\n",
                   TTF_GetError());
    }
  }
  return state == 1;
}

void EnsureImage() {
  static bool done = false;
  if (done) return;
  done = true;
  IMG_Init(IMG_INIT_PNG);
}

}  // namespace engine::backend::sdl
