#include "engine/backend/sdl/wav_memory.h"

#include <string_view>

namespace engine::backend::sdl {
namespace {

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void Put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void PutTag(std::vector<std::uint8_t>& out, std::string_view tag) {
  out.insert(out.end(), tag.begin(), tag.end());
}

}  // namespace

std::vector<std::uint8_t> MakeWav(const std::vector<std::int16_t>& samples, int sampleRate) {
  const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  std::vector<std::uint8_t> wav;
  wav.reserve(44 + dataBytes);
  PutTag(wav, "RIFF");
  Put32(wav, 36 + dataBytes);
  PutTag(wav, "WAVE");
  PutTag(wav, "fmt ");
  Put32(wav, 16);  // PCM format chunk size
  Put16(wav, 1);   // PCM
  Put16(wav, 1);   // mono
  Put32(wav, static_cast<std::uint32_t>(sampleRate));
  Put32(wav, static_cast<std::uint32_t>(sampleRate) * 2);  // bytes per second
  Put16(wav, 2);                                           // bytes per frame
  Put16(wav, 16);                                          // bits per sample
  PutTag(wav, "data");
  Put32(wav, dataBytes);
  for (std::int16_t s : samples) Put16(wav, static_cast<std::uint16_t>(s));
  return wav;
}

}  // namespace engine::backend::sdl
