#include "core/game_state.h"

#include <array>

namespace core {

namespace {
constexpr std::array<std::string_view, kGameStateCount> kNames = {"MainMenu",
                                                                  "LevelSelection",
                                                                  "QuitPopup",
                                                                  "Store",
                                                                  "LevelComplete",
                                                                  "LevelFailed",
                                                                  "Pause",
                                                                  "HUD",
                                                                  "Shopping",
                                                                  "GamePlay",
                                                                  "ScenarioSelection",
                                                                  "TargetScreen",
                                                                  "Settings",
                                                                  "MachineUnlockPopup",
                                                                  "InsufficientCoinsPopup",
                                                                  "MachineRepairPopup",
                                                                  "InsufficientBagsPopup",
                                                                  "SaveMePopup",
                                                                  "PurchaseSuccessfulPopup",
                                                                  "InsufficientPowerupsPopup",
                                                                  "RateUsPanel",
                                                                  "CardLock",
                                                                  "ScannerLock"};
}  // namespace

std::string_view GameStateName(GameState state) {
  int i = static_cast<int>(state);
  return i >= 0 && i < kGameStateCount ? kNames[i] : std::string_view("Unknown");
}

std::optional<GameState> GameStateFromName(std::string_view name) {
  for (int i = 0; i < kGameStateCount; ++i)
    if (kNames[i] == name) return static_cast<GameState>(i);
  return std::nullopt;
}

}  // namespace core
