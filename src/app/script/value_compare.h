#pragma once
// How a script's check compares a value from the state dump with the value it wrote.
#include <nlohmann/json.hpp>

#include "app/script/script_parser.h"

namespace app::script {

// Numbers are equal within a small tolerance (positions and fill amounts come from floats),
// also inside arrays and objects. Orderings need two numbers. "contains" looks for an equal
// element in an array, a part of a text, or a key of an object; both kinds of contains are
// false for a value that holds nothing (a number, true, null).
bool Compare(const nlohmann::json& actual, Expr::Op op, const nlohmann::json& expected);

}  // namespace app::script
