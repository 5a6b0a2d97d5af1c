#pragma once
// What a progress file holds, read with SQLite alone and none of the game's code, so that a
// fault in the game's own reading cannot hide a fault in its writing.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace robustness {

// A progress counter and the value the game reads for it on a first start.
struct IntKey {
  const char* name;
  int firstStart;
};

// The keys one save writes, all in one transaction: nineteen integers and the stars.
inline constexpr IntKey kIntKeys[] = {{"LevelNumber", 1},
                                      {"LevelNumberTwo", 61},
                                      {"CategoryNumber", 1},
                                      {"Coins", 50},
                                      {"Bags", 7},
                                      {"Candies", 2},
                                      {"Icecreams", 1},
                                      {"BrokenMachine", 0},
                                      {"BrokenMachine2", 0},
                                      {"BrokenMachine3", 0},
                                      {"CardReader", 0},
                                      {"BarcodeReader", 0},
                                      {"TotalStars", 0},
                                      {"Voice", 1},
                                      // The grown-ups' corner's settings, saved with the progress.
                                      {"TimeSlowdown", 0},
                                      {"ReducedMotion", 0},
                                      {"EffectsVolume", 100},
                                      {"MusicVolume", 100},
                                      {"VoiceVolume", 100}};
inline constexpr const char* kStarsKey = "LevelStars";
inline constexpr int kLevelRows = 120;

struct SaveRead {
  bool exists = false;
  // The first thing wrong with the file as a database (cannot open, quick_check, a key of the
  // wrong type); empty when it reads cleanly.
  std::string error;
  // The progress keys found: integers as numbers, the stars as their Base64 text, so that the
  // object compares equal to a line of the save journal.
  nlohmann::json values = nlohmann::json::object();
  // The decoded stars, when the key is there and decodes.
  std::vector<int> stars;
};

// Reads a copy of `path` and its -wal file made in `scratchDir`: opening a WAL database
// replays and may checkpoint it, and the reader must not tidy up what the game is to find.
SaveRead ReadSave(const std::string& path, const std::string& scratchDir);

// Empty when the file holds one whole save: every key, of its type, 120 stars of 0 to 3 and
// TotalStars their sum. Otherwise what is missing or wrong.
std::string CheckWholeSave(const SaveRead& read);

// Empty when the file holds no save yet: no stars, and each counter that is there holds its
// first-start value (a first start writes those one by one as it reads them).
std::string CheckNoSaveYet(const SaveRead& read);

// The Base64 text of 1 + 120 little-endian int32 decoded; false when it is not that.
bool DecodeStars(const std::string& text, std::vector<int>& out);

}  // namespace robustness
