#pragma once
// Reads the value a check is about from the running game.
#include <nlohmann/json.hpp>
#include <string>

#include "app/script/script_parser.h"
#include "engine/scene.h"

namespace app::script {

struct Reading {
  bool found = false;
  nlohmann::json value;   // when found
  bool noObject = false;  // the expression names an object that is not there
  std::string why;        // when not found: what was missing
};

// Only the dump section a pointer goes into is built, since waituntil reads every frame.
Reading Read(const Expr& expr, engine::Scene& scene);

// Holds when the value was found and compares as asked.
bool Holds(const Expr& expr, const Reading& reading);

// "no object "A/B/C" (A/B has: D, E)": what is there, to spot a misspelt name.
std::string NoObjectMessage(const engine::Scene& scene, const std::string& path);

// A value for a message, kept to one readable line.
std::string ShowValue(const Reading& reading);

}  // namespace app::script
