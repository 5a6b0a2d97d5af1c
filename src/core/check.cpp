#include "core/check.h"

#include <set>
#include <string>
#include <utility>

#include "engine/scene.h"

namespace core {

bool Check(bool held, const char* what, engine::SourceLocation where) {
  if (held) return true;
  // Once per place: a check in an every-frame step would otherwise fill the log.
  static std::set<std::pair<std::string, unsigned>> reported;
  if (!reported.emplace(where.file_name(), where.line()).second) return false;
  // The path from the source folder on, the same on every machine that builds the game.
  std::string file = where.file_name();
  if (std::size_t src = file.rfind("src/"); src != std::string::npos) file.erase(0, src);
  std::string line = std::string("Check failed: ") + what + " in " + where.function_name() + " (" +
                     file + ":" + std::to_string(where.line()) + ")";
  if (engine::Scene* scene = engine::Scene::Current()) scene->log.Error(line);
  return false;
}

}  // namespace core
