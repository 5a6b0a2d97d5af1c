// A saved star text of any content reads as a star array of 120 entries, or as 120 zeros
// with an error line; never a crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/scene.h"
#include "progress/game_stats.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static engine::Scene* scene = new engine::Scene();
  scene->log.Clear();
  scene->settings->SetString("LevelStars", std::string(reinterpret_cast<const char*>(data), size));
  progress::GameStats::InitilizeStars();
  if (progress::GameStats::levelStars.size() != 120) __builtin_trap();
  return 0;
}
