#pragma once
// A clip's samples as a WAV file in memory, so that SDL2_mixer converts it to the device's
// format on loading (raw quick-loaded samples would be played unconverted).
#include <cstdint>
#include <vector>

namespace engine::backend::sdl {

// Mono 16-bit little-endian PCM at sampleRate, with a RIFF header.
std::vector<std::uint8_t> MakeWav(const std::vector<std::int16_t>& samples, int sampleRate);

}  // namespace engine::backend::sdl
