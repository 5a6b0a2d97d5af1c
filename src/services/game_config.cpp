#include "services/game_config.h"

#include <cctype>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/scene.h"

namespace services {

namespace {
std::optional<GameConfig>& Loaded() {
  static std::optional<GameConfig> config;
  return config;
}

GameConfig Load() {
  GameConfig config;
  engine::Scene* scene = engine::Scene::Current();
  if (scene == nullptr) return config;
  auto text = scene->resources.LoadText("config");
  if (!text) {
    scene->log.Error("config: no configuration found; using the built-in values");
    return config;
  }
  auto doc = nlohmann::json::parse(*text, nullptr, false);
  if (!doc.is_object()) {
    scene->log.Error("config: the configuration is not a JSON object; using the built-in values");
    return config;
  }
  auto text_of = [&](const char* key, std::string& field) {
    if (doc.contains(key) && doc[key].is_string()) field = doc[key].get<std::string>();
  };
  auto flag_of = [&](const char* key, bool& field) {
    if (doc.contains(key) && doc[key].is_boolean()) field = doc[key].get<bool>();
  };
  // A link that may not leave the game is dropped here, with its key named, so that nothing
  // opens or fetches it.
  auto link_of = [&](const char* key, std::string& field) {
    std::string value = field;
    text_of(key, value);
    if (std::string problem = LinkProblem(value); !problem.empty()) {
      scene->log.Error(std::string("config: ") + key + " refused (" + problem +
                       "); that link stays shut");
      value.clear();
    }
    field = value;
  };
  link_of("rateUsURL", config.rateUsURL);
  link_of("moreGamesURL", config.moreGamesURL);
  link_of("privacyLink", config.privacyLink);
  link_of("privacyTextLink", config.privacyTextLink);
  flag_of("adsEnabled", config.adsEnabled);
  flag_of("grownUpGate", config.grownUpGate);
  return config;
}
}  // namespace

const GameConfig& Config() {
  if (!Loaded()) Loaded() = Load();
  return *Loaded();
}

void SetConfig(const GameConfig& config) { Loaded() = config; }

void ResetConfig() { Loaded().reset(); }

std::string LinkProblem(const std::string& url) {
  if (url.empty()) return "no link";
  if (url.size() > kMaxLinkBytes)
    return "longer than " + std::to_string(kMaxLinkBytes) + " characters";
  std::string scheme;
  for (char c : url.substr(0, url.find(':')))
    scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (scheme != "https" && scheme != "http") return "only https: and http: links leave the game";
  std::size_t host = scheme.size() + 1;
  if (url.compare(host, 2, "//") != 0 || host + 2 >= url.size() || url[host + 2] == '/')
    return "no host";
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7F) return "spaces or control characters";
  return "";
}

void OpenConfiguredLink(engine::Scene& scene, const std::string& key, const std::string& url) {
  if (std::string problem = LinkProblem(url); !problem.empty()) {
    scene.log.Error("link refused: " + key + " (" + problem + ")");
    return;
  }
  scene.platform.OpenLink(url);
}

}  // namespace services
