#pragma once
// Turns SDL's mouse, finger and key events into the engine's input events. A mouse and the
// first finger on the screen are one pointer; later fingers are ignored until it lifts.
#include <SDL.h>

#include <optional>
#include <vector>

#include "engine/backend/backend.h"

namespace engine::backend::sdl {

class PointerEvents {
 public:
  // windowW/H convert a finger's normalised position to window pixels. Appends what the
  // event means to the engine, if anything; true when it appended.
  bool Translate(const SDL_Event& event, int windowW, int windowH, std::vector<InputEvent>& out);

 private:
  std::optional<SDL_FingerID> finger_;
};

}  // namespace engine::backend::sdl
