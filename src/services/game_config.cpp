#include "services/game_config.h"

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
  text_of("rateUsURL", config.rateUsURL);
  text_of("moreGamesURL", config.moreGamesURL);
  text_of("privacyLink", config.privacyLink);
  text_of("privacyTextLink", config.privacyTextLink);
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

}  // namespace services
