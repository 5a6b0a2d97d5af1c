#include "progress/game_stats.h"

#include <algorithm>
#include <climits>

#include "engine/scene.h"
#include "engine/services/base64.h"

namespace progress {

std::vector<int> GameStats::levelStars(kLevelRows, 0);

namespace {
// The store of the scene built last, for the star array's loading, which is the whole
// process's; a game's own saves go to its own scene's store (with a second game in the same
// process, the one built last would otherwise take them).
engine::SettingsStore& Store() { return *engine::Scene::Current()->settings; }
engine::Log& Log() { return engine::Scene::Current()->log; }
}  // namespace

int GameStats::ReadInt(const char* key, int fallback) {
  engine::SettingsStore& store = *scene().settings;
  if (!store.HasKey(key)) store.SetInt(key, fallback);
  auto v = store.FindInt(key);
  if (!v) {
    scene().log.Error(std::string(key) + " is not a number; using " + std::to_string(fallback));
    return fallback;
  }
  // Wider than the game's 32 bits (an outside tool wrote it): the nearest 32-bit value, which
  // the range of the field then brings in.
  return static_cast<int>(std::clamp<std::int64_t>(*v, INT_MIN, INT_MAX));
}

void GameStats::WriteInt(const char* key, int value) {
  scene().settings->SetInt(key, value);
}

void GameStats::LevelStars(const std::vector<int>& stars) {
  levelStars = stars;
  scene().settings->SetString("LevelStars", EncodeIntArray(stars));
}

std::string GameStats::EncodeIntArray(const std::vector<int>& values) {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(1 + 4 * values.size());
  bytes.push_back(1);  // element type: 32-bit integers
  for (int v : values) {
    auto u = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(u >> (8 * i)));
  }
  return engine::Base64Encode(bytes);
}

void GameStats::SetIntArray(const std::string& key, const std::vector<int>& values) {
  Store().SetString(key, EncodeIntArray(values));
}

std::vector<int> GameStats::GetIntArray(const std::string& key) {
  engine::SettingsStore& store = Store();
  if (!store.HasKey(key)) return {};
  auto text = store.FindString(key);
  // Text that is not Base64 at all is as damaged as a wrong length: same line, same outcome.
  auto bytes = text ? engine::Base64Decode(*text) : std::nullopt;
  if (!bytes || bytes->empty() || (bytes->size() - 1) % 4 != 0) {
    Log().Error("Corrupt preference file for " + key);
    return {};
  }
  if ((*bytes)[0] != 1) {
    Log().Error(key + " is not a " + "Int32" + " array");
    return {};
  }
  std::vector<int> out((bytes->size() - 1) / 4);
  for (std::size_t i = 0; i < out.size(); ++i) {
    std::uint32_t u = 0;
    for (int b = 0; b < 4; ++b) u |= static_cast<std::uint32_t>((*bytes)[1 + 4 * i + b]) << (8 * b);
    out[i] = static_cast<int>(static_cast<std::int32_t>(u));
  }
  return out;
}

namespace {

// Keeps a stars text the load could not use as it was, before a save writes over it.
void KeepDamagedStars() {
  engine::SettingsStore& store = Store();
  auto text = store.FindString("LevelStars");
  if (!text) return;  // a number where the text belongs: nothing a person could mend
  store.SetString(kDamagedStarsKey, *text);
  Log().Error(std::string("LevelStars is kept as it was under ") + kDamagedStarsKey);
}

}  // namespace

void GameStats::InitilizeStars() {
  std::vector<int> saved = GetIntArray("LevelStars");
  if (saved.empty()) {
    if (Store().HasKey("LevelStars")) KeepDamagedStars();
    levelStars.assign(kLevelRows, 0);
    return;
  }
  bool changed = false;
  if (saved.size() != static_cast<std::size_t>(kLevelRows)) {
    // The screens index every row up to 119: keep what fits, fill the rest with zeros.
    Log().Error("LevelStars has " + std::to_string(saved.size()) + " entries; using " +
                std::to_string(kLevelRows));
    saved.resize(kLevelRows, 0);
    changed = true;
  }
  for (std::size_t row = 0; row < saved.size(); ++row) {
    const int stars = std::clamp(saved[row], 0, kMaxStars);
    if (stars == saved[row]) continue;
    Log().Error("LevelStars entry " + std::to_string(row) + " is " + std::to_string(saved[row]) +
                "; using " + std::to_string(stars));
    saved[row] = stars;
    changed = true;
  }
  if (changed) KeepDamagedStars();
  levelStars = saved;
}

void GameStats::ResetStatics() {
  levelStars.assign(kLevelRows, 0);
}

}  // namespace progress
