#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace core {

// Every screen and state of the game. The numbers are stable: screens compare them and the
// menu table is keyed by them.
enum class GameState {
  MainMenu = 0,
  LevelSelection = 1,
  QuitPopup = 2,
  Store = 3,
  LevelComplete = 4,
  LevelFailed = 5,
  Pause = 6,
  HUD = 7,
  Shopping = 8,
  GamePlay = 9,
  ScenarioSelection = 10,
  TargetScreen = 11,
  Settings = 12,
  MachineUnlockPopup = 13,
  InsufficientCoinsPopup = 14,
  MachineRepairPopup = 15,
  InsufficientBagsPopup = 16,
  SaveMePopup = 17,
  PurchaseSuccessfulPopup = 18,
  InsufficientPowerupsPopup = 19,
  RateUsPanel = 20,
  CardLock = 21,
  ScannerLock = 22,
};

inline constexpr int kGameStateCount = 23;

std::string_view GameStateName(GameState state);
std::optional<GameState> GameStateFromName(std::string_view name);

}  // namespace core
