#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace progress {

struct LevelRow {
  int customers = 0, items = 0, waitTime = 0, costHigh = 0, costLow = 0;
};

struct LevelTable {
  std::vector<LevelRow> rows;
};

// Parses the level table: {"Level": [ {"Customers":..,"Items":..,"WaitTime":..,"CostHigh":..,
// "CostLow":..}, ... ]}, each value a JSON integer or a string holding a decimal integer.
// Refuses, with a reason, a table the game cannot play: not JSON, fewer than 120 rows, a
// missing key, a value that is not a 32-bit integer, or a row the scene cannot hold (no
// customer, more customers than figures, more wanted items than shelf slots, prices that
// could not be paid).
bool ParseLevelTable(const std::string& text, LevelTable& out, nlohmann::json& document,
                     std::string& error);

// The decimal text of a value parsed as a 32-bit signed integer, white space and a sign
// allowed around it.
bool ParseInt32(const std::string& text, int& out);

}  // namespace progress
