#pragma once
// The game's configuration values in one place: the links that leave the game and the
// switches a parent or platform may set. Read from the resource "config" (data/config.json);
// a missing or damaged file gives these defaults and an error line.
#include <string>

namespace engine {
class Scene;
}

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
// For tests: forget the values, so that the next Config() reads the current scene's again.
void ResetConfig();

// The longest link that may leave the game; longer ones are refused (an opener given one
// fails, and no real page needs it).
inline constexpr std::size_t kMaxLinkBytes = 2048;
// Why `url` must not leave the game, or "" when it may: only https: and http: links (the scheme
// compared whole) to a valid host name or IP address, with no user name, of at most
// kMaxLinkBytes, all of printable ASCII.
std::string LinkProblem(const std::string& url);
// Opens the link named by the configuration key `key` outside the game (through the
// grown-ups' gate when there is one), or refuses it with an error line naming the key.
void OpenConfiguredLink(engine::Scene& scene, const std::string& key, const std::string& url);

}  // namespace services
