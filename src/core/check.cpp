#include "core/check.h"

#include <set>
#include <string>
#include <utility>

#include "engine/scene.h"

namespace core {

bool Check(bool held, const char* what, const char* file, int line, const char* function) {
  if (held) return true;
  // Once per place: a check in an every-frame step would otherwise fill the log.
  static std::set<std::pair<std::string, int>> reported;
  if (!reported.emplace(file, line).second) return false;
  // The path from the source folder on, the same on every machine that builds the game.
  std::string path = file;
  if (std::size_t src = path.rfind("src/"); src != std::string::npos) path.erase(0, src);
  const std::string text = std::string("Check failed: ") + what + " in " + function + " (" + path +
                           ":" + std::to_string(line) + ")";
  if (engine::Scene* scene = engine::Scene::Current()) scene->log.Error(text);
  return false;
}

}  // namespace core
