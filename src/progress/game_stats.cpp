#include "progress/game_stats.h"

#include "engine/scene.h"
#include "engine/services/base64.h"

namespace progress {

std::vector<int> GameStats::levelStars(kLevelRows, 0);

namespace {
engine::SettingsStore& Store() { return *engine::Scene::Current()->settings; }
engine::Log& Log() { return engine::Scene::Current()->log; }
}  // namespace

int GameStats::ReadInt(const char* key, int fallback, int& field) {
  engine::SettingsStore& store = Store();
  if (!store.HasKey(key)) store.SetInt(key, fallback);
  auto v = store.FindInt(key);
  // A value of the wrong kind (a text where a number belongs) reads as the default.
  field = v ? static_cast<int>(static_cast<std::int32_t>(*v)) : fallback;
  return field;
}

void GameStats::WriteInt(const char* key, int value, int& field) {
  field = value;
  Store().SetInt(key, value);
}

#define TT_INT_PROPERTY(Name, key, fallback, field)                          \
  int GameStats::Name() { return ReadInt(key, fallback, field); }          \
  void GameStats::Name(int value) { WriteInt(key, value, field); }

TT_INT_PROPERTY(LevelNumber, "LevelNumber", 1, levelNumber)
TT_INT_PROPERTY(LevelNumberTwo, "LevelNumberTwo", 61, levelNumberTwo)
TT_INT_PROPERTY(CategoryNumber, "CategoryNumber", 1, categoryNumber)
TT_INT_PROPERTY(Coins, "Coins", 50, coins)
TT_INT_PROPERTY(Bags, "Bags", 7, bags)
TT_INT_PROPERTY(Candies, "Candies", 2, candies)
TT_INT_PROPERTY(Icecreams, "Icecreams", 1, icecreams)
TT_INT_PROPERTY(BrokenMachine, "BrokenMachine", 0, brokenMachine)
TT_INT_PROPERTY(BrokenMachine2, "BrokenMachine2", 0, brokenMachine2)
TT_INT_PROPERTY(BrokenMachine3, "BrokenMachine3", 0, brokenMachine3)
TT_INT_PROPERTY(CardReader, "CardReader", 0, cardReader)
TT_INT_PROPERTY(BarcodeReader, "BarcodeReader", 0, barcodeReader)
TT_INT_PROPERTY(TotalStars, "TotalStars", 0, totalStars)
#undef TT_INT_PROPERTY

void GameStats::LevelStars(const std::vector<int>& stars) {
  levelStars = stars;
  SetIntArray("LevelStars", stars);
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

void GameStats::InitilizeStars() {
  std::vector<int> saved = GetIntArray("LevelStars");
  if (!saved.empty()) {
    if (saved.size() != static_cast<std::size_t>(kLevelRows)) {
      // The screens index every row up to 119: keep what fits, fill the rest with zeros.
      Log().Error("LevelStars has " + std::to_string(saved.size()) + " entries; using " +
                  std::to_string(kLevelRows));
      saved.resize(kLevelRows, 0);
    }
    levelStars = saved;
  } else {
    levelStars.assign(kLevelRows, 0);
  }
}

void GameStats::ResetStatics() {
  levelStars.assign(kLevelRows, 0);
}

}  // namespace progress
