#pragma once
// The game's configuration values in one place: the links that leave the game and the
// switches a parent or platform may set. Read from the resource "config" (data/config.json);
// a missing or damaged file gives these defaults and an error line.
#include <string>

namespace services {

struct GameConfig {
  std::string rateUsURL = "https://tinytill.example/store/tinytill";
  std::string moreGamesURL = "https://tinytill.example/store/apps";
  std::string privacyLink = "https://tinytill.example/privacy";
  std::string privacyTextLink = "https://tinytill.example/privacy.txt";
  bool adsEnabled = true;
  bool grownUpGate = true;
};

// Loaded once from the current scene's resources, on first use.
const GameConfig& Config();
// For tests and the driver: replace the values.
void SetConfig(const GameConfig& config);

}  // namespace services
