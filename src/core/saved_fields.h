#pragma once
// The player's progress as it is saved: one row per counter or flag, naming the game manager's
// working field, its settings-store key, the value a first start writes and the range a saved
// value must lie in. Loading, saving, the save journal and the state dump all walk this one
// table, so a new saved counter is one new row.
#include "core/game_manager.h"
#include "progress/game_stats.h"
#include "progress/level_rules.h"

namespace core {

namespace rules = progress::rules;

// Coins, bags, candies and ice creams never go past this; sums stop here instead of wrapping.
inline constexpr int kMaxCount = 999'999'999;

struct SavedField {
  int GameManager::*field;
  const char* name;       // the field's name, as the state dump shows it
  const char* key;        // the settings-store key: outside tools read it, so it never changes
  int fallback;           // written under the key when a start finds it missing
  int low, high;          // a saved value outside is brought back inside, with an error line
  bool grownUps = false;  // a setting, not progress: starting again keeps it
};

// In the order a save writes them.
inline constexpr SavedField kSavedFields[] = {
    {&GameManager::level, "level", "LevelNumber", rules::kFirstTillLevel, rules::kFirstTillLevel,
     rules::kLastTillLevel},
    {&GameManager::levelTwo, "levelTwo", "LevelNumberTwo", rules::kFirstShopLevel,
     rules::kFirstShopLevel, rules::kLastShopLevel},
    {&GameManager::category, "category", "CategoryNumber", 1, 1, 2},
    {&GameManager::candies, "candies", "Candies", 2, 0, kMaxCount},
    {&GameManager::bags, "bags", "Bags", 7, 0, kMaxCount},
    {&GameManager::icecreams, "icecreams", "Icecreams", 1, 0, kMaxCount},
    {&GameManager::coins, "coins", "Coins", 50, 0, kMaxCount},
    {&GameManager::barcodeReader, "barcodeReader", "BarcodeReader", 0, 0, 1},
    {&GameManager::cardReader, "cardReader", "CardReader", 0, 0, 1},
    {&GameManager::brokenMachine, "brokenMachine", "BrokenMachine", 0, 0, 1},
    {&GameManager::brokenMachine2, "brokenMachine2", "BrokenMachine2", 0, 0, 1},
    {&GameManager::brokenMachine3, "brokenMachine3", "BrokenMachine3", 0, 0, 1},
    {&GameManager::totalStars, "totalStars", "TotalStars", 0, 0, progress::kMaxTotalStars},
    {&GameManager::voice, "voice", "Voice", 1, 0, 1, true},
    {&GameManager::timeSlowdown, "timeSlowdown", "TimeSlowdown", 0, 0, 2, true},
    {&GameManager::reducedMotion, "reducedMotion", "ReducedMotion", 0, 0, 1, true},
    {&GameManager::effectsVolume, "effectsVolume", "EffectsVolume", 100, 0, 100, true},
    {&GameManager::musicVolume, "musicVolume", "MusicVolume", 100, 0, 100, true},
    {&GameManager::voiceVolume, "voiceVolume", "VoiceVolume", 100, 0, 100, true},
};

// The row of a working field, found while compiling: a field without a row does not build.
consteval const SavedField& SavedFieldOf(int GameManager::*field) {
  for (const SavedField& f : kSavedFields)
    if (f.field == field) return f;
  throw "not a saved field";
}

// `value + amount` kept within low..high: a sum that would pass a bound stops at it.
int SaturatingAdd(int value, int amount, int low, int high);

}  // namespace core
