#pragma once
// The player's saved progress: one integer per counter or flag, and the per-level stars as
// one Base64 text. Every read and write goes straight to the settings store.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/component.h"
#include "progress/level_table.h"

namespace progress {

inline constexpr int kMaxStars = 3;
inline constexpr int kMaxTotalStars = kMaxStars * kLevelRows;
// The store key of the per-level stars. Saved files and outside tools read it: it never changes.
inline constexpr const char* kLevelStarsKey = "LevelStars";
// What a value the load could not use is kept under: its key with this after it.
inline constexpr const char* kDamagedSuffix = "Damaged";
// Where damaged stars are kept: kLevelStarsKey with kDamagedSuffix after it (checked while
// compiling, in game_stats.cpp).
inline constexpr const char* kDamagedStarsKey = "LevelStarsDamaged";

class GameStats : public engine::Behaviour<GameStats> {
 public:
  static constexpr const char* kTypeName = "GameStats";

  // The sound and music switches, on at start; the sound manager reads them at its first
  // frame and says when the player turns one.
  bool SoundOn() const { return isSoundOn_; }
  bool MusicOn() const { return isMusicOn_; }
  void SoundSwitched(bool on) { isSoundOn_ = on; }
  void MusicSwitched(bool on) { isMusicOn_ = on; }

  // The integer saved under `key`. A missing key gets `fallback` written under it first; a text
  // holding a decimal integer reads as that integer; any other value is first copied to
  // "<key>Damaged" (numbered when that is taken) and then replaced by `fallback`, with a line.
  int ReadInt(const char* key, int fallback);
  void WriteInt(const char* key, int value);
  // Makes the array the star array and saves it.
  void LevelStars(const std::vector<int>& stars);

  // Loads the saved stars, or 120 zeros when none are saved or the saved text is damaged.
  // Entries outside 0..3 are brought inside and an array of another length is brought to 120,
  // each with an error line; a text that had to be changed or dropped is first kept under
  // kDamagedStarsKey (or kDamagedStarsKey with a number, when an earlier copy is there), since
  // the next save writes over kLevelStarsKey.
  static void InitilizeStars();

  // Reads an integer array saved under `key`; an empty array when missing or not one. White
  // space and missing padding are read past; a damaged character costs only the entries it is
  // part of (0, with a line), and a cut entry at the end is dropped.
  static std::vector<int> GetIntArray(const std::string& key);
  // The same; `damaged` tells whether anything had to be dropped or read as 0.
  static std::vector<int> ReadIntArray(const std::string& key, bool* damaged);
  static void SetIntArray(const std::string& key, const std::vector<int>& values);
  static std::string EncodeIntArray(const std::vector<int>& values);

  static std::vector<int> levelStars;

  // Back to the state at start-up: 120 zero stars.
  static void ResetStatics();

 private:
  bool isSoundOn_ = true;
  bool isMusicOn_ = true;
};

}  // namespace progress
