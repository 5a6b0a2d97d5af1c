#include "app/script/expr_eval.h"

#include "app/script/value_compare.h"
#include "app/state_dump.h"

namespace app::script {

namespace {

using nlohmann::json;

constexpr std::size_t kMaxShown = 300;
constexpr int kMaxNamesListed = 12;

// The first reference token of a JSON pointer, unescaped: "/state/currentState" -> "state".
std::string FirstKey(const std::string& pointer) {
  std::size_t end = pointer.find('/', 1);
  std::string raw = pointer.substr(1, end == std::string::npos ? std::string::npos : end - 1);
  std::string key;
  for (std::size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] == '~' && i + 1 < raw.size()) {
      key += raw[i + 1] == '1' ? '/' : '~';
      ++i;
    } else {
      key += raw[i];
    }
  }
  return key;
}

std::string Names(const std::vector<std::shared_ptr<engine::GameObject>>& objects) {
  std::string list;
  int shown = 0;
  for (const auto& o : objects) {
    if (o->destroyed()) continue;
    if (shown == kMaxNamesListed) return list + ", ...";
    list += (shown++ == 0 ? "" : ", ") + o->name;
  }
  return list.empty() ? "nothing" : list;
}

}  // namespace

Reading Read(const Expr& expr, engine::Scene& scene) {
  Reading reading;
  if (expr.isObject) {
    engine::GameObject* object = scene.FindPath(expr.path);
    if (expr.field == "exists") {
      reading.found = true;
      reading.value = object != nullptr;
      return reading;
    }
    if (object == nullptr) {
      reading.noObject = true;
      reading.why = NoObjectMessage(scene, expr.path);
      return reading;
    }
    json entry = DumpObject(*object);
    if (!entry.contains(expr.field)) {
      reading.why = expr.path + " has no " + expr.field;
      return reading;
    }
    reading.found = true;
    reading.value = entry[expr.field];
    return reading;
  }
  std::string key = FirstKey(expr.pointer);
  json root = {{key, DumpSection(scene, key)}};
  try {
    reading.value = root.at(json::json_pointer(expr.pointer));
    reading.found = true;
  } catch (const json::exception&) {
    reading.why = "nothing at " + expr.pointer;
  }
  return reading;
}

bool Holds(const Expr& expr, const Reading& reading) {
  return reading.found && Compare(reading.value, expr.op, expr.value);
}

std::string NoObjectMessage(const engine::Scene& scene, const std::string& path) {
  std::string message = "no object \"" + path + "\"";
  // The longest part of the path that does exist, and what is under it.
  const engine::GameObject* deepest = nullptr;
  std::size_t cut = path.find('/');
  while (cut != std::string::npos) {
    const engine::GameObject* o = scene.FindPath(path.substr(0, cut));
    if (o == nullptr) break;
    deepest = o;
    cut = path.find('/', cut + 1);
  }
  if (deepest == nullptr) return message + " (the roots are: " + Names(scene.roots()) + ")";
  return message + " (" + deepest->Path() + " has: " + Names(deepest->children()) + ")";
}

std::string ShowValue(const Reading& reading) {
  if (!reading.found) return reading.why;
  std::string text = reading.value.dump(-1, ' ', false, json::error_handler_t::replace);
  if (text.size() > kMaxShown) text = text.substr(0, kMaxShown) + "...";
  return text;
}

}  // namespace app::script
