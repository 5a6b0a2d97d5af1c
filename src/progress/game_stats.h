#pragma once
// The player's saved progress: one integer per counter or flag, and the per-level stars as
// one Base64 text. Every read and write goes straight to the settings store.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/component.h"
#include "progress/level_table.h"

namespace progress {

class GameStats : public engine::Behaviour<GameStats> {
 public:
  static constexpr const char* kTypeName = "GameStats";

  // The sound and music switches at start; the sound manager reads and writes them.
  bool isSoundOn = true;
  bool isMusicOn = true;

  int LevelNumber();
  void LevelNumber(int value);
  int LevelNumberTwo();
  void LevelNumberTwo(int value);
  int CategoryNumber();
  void CategoryNumber(int value);
  int Coins();
  void Coins(int value);
  int Bags();
  void Bags(int value);
  int Candies();
  void Candies(int value);
  int Icecreams();
  void Icecreams(int value);
  int BrokenMachine();
  void BrokenMachine(int value);
  int BrokenMachine2();
  void BrokenMachine2(int value);
  int BrokenMachine3();
  void BrokenMachine3(int value);
  int CardReader();
  void CardReader(int value);
  int BarcodeReader();
  void BarcodeReader(int value);
  int TotalStars();
  void TotalStars(int value);
  // Makes the array the star array and saves it.
  void LevelStars(const std::vector<int>& stars);

  // Loads the saved stars, or 120 zeros when none are saved or the saved text is damaged.
  static void InitilizeStars();

  // Reads an integer array saved under `key`; an empty array when missing or damaged.
  static std::vector<int> GetIntArray(const std::string& key);
  static void SetIntArray(const std::string& key, const std::vector<int>& values);
  static std::string EncodeIntArray(const std::vector<int>& values);

  static std::vector<int> levelStars;

  // Back to the state at start-up: 120 zero stars.
  static void ResetStatics();

 private:
  int ReadInt(const char* key, int fallback, int& field);
  void WriteInt(const char* key, int value, int& field);

  int levelNumber = 0, levelNumberTwo = 0, categoryNumber = 0, coins = 0, bags = 0, candies = 0,
      icecreams = 0, brokenMachine = 0, brokenMachine2 = 0, brokenMachine3 = 0, cardReader = 0,
      barcodeReader = 0, totalStars = 0;
};

}  // namespace progress
