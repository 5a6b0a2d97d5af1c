#include "progress/game_stats.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <optional>
#include <string_view>

#include "engine/scene.h"
#include "engine/services/base64.h"

namespace progress {

std::vector<int> GameStats::levelStars(kLevelRows, 0);

// The damaged stars' key is the stars' key with the suffix every damaged value gets.
constexpr bool DamagedStarsKeyFollowsRule() {
  const std::string_view damaged = kDamagedStarsKey, key = kLevelStarsKey;
  return damaged.substr(0, key.size()) == key && damaged.substr(key.size()) == kDamagedSuffix;
}
static_assert(DamagedStarsKeyFollowsRule());

namespace {
// The store of the scene built last, for the star array's loading, which is the whole
// process's; a game's own saves go to its own scene's store (with a second game in the same
// process, the one built last would otherwise take them).
engine::SettingsStore& Store() {
  return *engine::Scene::Current()->settings;
}
engine::Log& Log() {
  return engine::Scene::Current()->log;
}
}  // namespace

namespace {

// A text that holds a decimal integer and nothing else (but white space at either end): the
// value an outside tool or an old save wrote as text.
std::optional<std::int64_t> DecimalInText(const std::string& text) {
  std::size_t begin = text.find_first_not_of(" \t\r\n");
  std::size_t end = text.find_last_not_of(" \t\r\n");
  if (begin == std::string::npos) return std::nullopt;
  const char* first = text.data() + begin;
  const char* last = text.data() + end + 1;
  if (*first == '+') ++first;
  std::int64_t value = 0;
  auto [ptr, ec] = std::from_chars(first, last, value);
  if (ec != std::errc() || ptr != last) return std::nullopt;
  return value;
}

// Copies the value under `key` aside before it is replaced, under "<key>Damaged", or with a
// number after it when an earlier copy is there already: an earlier copy is never written
// over. Nothing is copied again when a copy holds the same text. Returns the key it is under.
std::string KeepAside(engine::SettingsStore& store, const std::string& key) {
  const std::string base = key + kDamagedSuffix;
  const auto text = store.FindString(key);
  for (int n = 1; n < 1000; ++n) {
    const std::string aside = n == 1 ? base : base + std::to_string(n);
    if (!store.HasKey(aside)) return store.CopyValue(key, aside) ? aside : "";
    if (text && store.FindString(aside) == text) return aside;
  }
  return "";
}

}  // namespace

int GameStats::ReadInt(const char* key, int fallback) {
  engine::SettingsStore& store = *scene().settings;
  if (!store.HasKey(key)) store.SetInt(key, fallback);
  auto v = store.FindInt(key);
  if (!v) {
    auto text = store.FindString(key);
    v = text ? DecimalInText(*text) : std::nullopt;
    if (v) {
      scene().log.Info(std::string(key) + " was saved as the text \"" + *text + "\"; read as " +
                       std::to_string(*v));
    } else {
      // Neither a number nor a text of one: kept as it was before the first-start value takes
      // its place, so that nothing the file held is lost.
      const std::string aside = KeepAside(store, key);
      scene().log.Error(std::string(key) + " is not a number; using " + std::to_string(fallback) +
                        (aside.empty() ? "" : "; the saved value is kept under " + aside));
      store.SetInt(key, fallback);
      return fallback;
    }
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
  scene().settings->SetString(kLevelStarsKey, EncodeIntArray(stars));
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

namespace {

// Base64 read as leniently as it can be without guessing: white space and missing padding are
// no damage; a character outside the alphabet damages only the bytes it is part of, so every
// entry around it still decodes. `damaged[i]` tells whether byte i could not be read.
struct LenientBytes {
  std::vector<std::uint8_t> bytes;
  std::vector<bool> damaged;
  bool anyDamage = false;  // a stray character, or a lone character at the end
};

LenientBytes DecodeLeniently(const std::string& text) {
  std::string chars;
  for (char c : text)
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') chars += c;
  while (!chars.empty() && chars.back() == '=') chars.pop_back();
  auto sextet = [](char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
  };
  LenientBytes out;
  if (chars.size() % 4 == 1) {
    chars.pop_back();  // six bits make no byte
    out.anyDamage = true;
  }
  for (std::size_t i = 0; i < chars.size(); i += 4) {
    int s[4] = {0, 0, 0, 0};
    bool bad[4] = {false, false, false, false};
    const std::size_t n = std::min<std::size_t>(4, chars.size() - i);
    for (std::size_t k = 0; k < n; ++k) {
      s[k] = sextet(chars[i + k]);
      bad[k] = s[k] < 0;
      if (bad[k]) s[k] = 0;
      out.anyDamage = out.anyDamage || bad[k];
    }
    const std::uint8_t b[3] = {static_cast<std::uint8_t>(s[0] << 2 | s[1] >> 4),
                               static_cast<std::uint8_t>((s[1] & 15) << 4 | s[2] >> 2),
                               static_cast<std::uint8_t>((s[2] & 3) << 6 | s[3])};
    for (std::size_t k = 0; k + 1 < n; ++k) {
      out.bytes.push_back(b[k]);
      out.damaged.push_back(bad[k] || bad[k + 1]);
    }
  }
  return out;
}

}  // namespace

std::vector<int> GameStats::GetIntArray(const std::string& key) {
  bool damaged = false;
  return ReadIntArray(key, &damaged);
}

std::vector<int> GameStats::ReadIntArray(const std::string& key, bool* damaged) {
  engine::SettingsStore& store = Store();
  *damaged = false;
  if (!store.HasKey(key)) return {};
  auto text = store.FindString(key);
  LenientBytes read = text ? DecodeLeniently(*text) : LenientBytes{};
  const std::vector<std::uint8_t>& bytes = read.bytes;
  if (!text || read.anyDamage || bytes.empty() || (bytes.size() - 1) % 4 != 0) {
    Log().Error("Corrupt preference file for " + key);
    *damaged = true;
  }
  if (bytes.empty()) return {};
  // The only element type there is; a tag that cannot be read is taken to be it.
  if (bytes[0] != 1 && !read.damaged[0]) {
    Log().Error(key + " is not a " + "Int32" + " array");
    *damaged = true;
    return {};
  }
  // Every whole entry is kept; one whose bytes could not all be read is 0, with a line.
  std::vector<int> out((bytes.size() - 1) / 4);
  for (std::size_t i = 0; i < out.size(); ++i) {
    std::uint32_t u = 0;
    bool unreadable = false;
    for (int b = 0; b < 4; ++b) {
      u |= static_cast<std::uint32_t>(bytes[1 + 4 * i + b]) << (8 * b);
      unreadable = unreadable || read.damaged[1 + 4 * i + b];
    }
    out[i] = unreadable ? 0 : static_cast<int>(static_cast<std::int32_t>(u));
    if (unreadable)
      Log().Error(key + " entry " + std::to_string(i) + " could not be read; using 0");
  }
  return out;
}

namespace {

// Keeps a stars value the load could not use as it was, before a save writes over it.
void KeepDamagedStars() {
  const std::string aside = KeepAside(Store(), kLevelStarsKey);
  if (!aside.empty())
    Log().Error(std::string(kLevelStarsKey) + " is kept as it was under " + aside);
}

}  // namespace

void GameStats::InitilizeStars() {
  bool changed = false;
  std::vector<int> saved = ReadIntArray(kLevelStarsKey, &changed);
  if (saved.empty()) {
    if (Store().HasKey(kLevelStarsKey)) KeepDamagedStars();
    levelStars.assign(kLevelRows, 0);
    return;
  }
  if (saved.size() != static_cast<std::size_t>(kLevelRows)) {
    // The screens index every row up to 119: keep what fits, fill the rest with zeros.
    Log().Error(std::string(kLevelStarsKey) + " has " + std::to_string(saved.size()) +
                " entries; using " + std::to_string(kLevelRows));
    saved.resize(kLevelRows, 0);
    changed = true;
  }
  for (std::size_t row = 0; row < saved.size(); ++row) {
    const int stars = std::clamp(saved[row], 0, kMaxStars);
    if (stars == saved[row]) continue;
    Log().Error(std::string(kLevelStarsKey) + " entry " + std::to_string(row) + " is " +
                std::to_string(saved[row]) + "; using " + std::to_string(stars));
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
