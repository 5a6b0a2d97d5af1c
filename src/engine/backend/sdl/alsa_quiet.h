#pragma once
// ALSA's library prints a dozen lines of its own when there is no sound card. The game says
// one calm line instead, so ALSA's error printing is switched off before sound opens.

namespace engine::backend::sdl {

// Does nothing when ALSA is not on the system (SDL then uses another sound driver).
void QuietAlsaErrors();

}  // namespace engine::backend::sdl
