#pragma once
// The level table: every rule a level has, one validated row per level, loaded once at start
// from the text resource "progression" and read through the one table the game manager owns.
#include <string>
#include <vector>

namespace engine {
class Log;
class Scene;
}  // namespace engine

namespace progress {

inline constexpr int kLevelRows = 120;

// The machine a row offers before play.
enum class MachineOffer { kNone, kCardReader, kBarcodeReader };

struct Level {
  int row = -1;
  // From the table's row.
  int customers = 0;  // customers in the level
  int items = 0;      // items each customer buys
  int waitTime = 0;   // how long each customer waits, in timer ticks of 1 s
  int priceHigh = 0;  // upper bound of an item's price, itself never drawn
  int priceLow = 0;   // lowest price of an item
  // From the rules every table shares (level_rules.h).
  bool tutorial = false;  // the play screens show their hints
  int breakdown = -1;     // which of the three machines breaks down here, or -1
  int repairPrice = 0;    // what repairing it costs, 0 where nothing breaks
  MachineOffer machineOffer = MachineOffer::kNone;
};

struct LevelTable {
  std::vector<Level> rows;
  std::string error;  // why the table was refused; empty when it loaded

  // Every row the screens can ask for is there.
  bool Playable() const {
    return error.empty() && rows.size() >= static_cast<std::size_t>(kLevelRows);
  }
  // The row, or an empty level and an error line for a row the table does not have.
  const Level& Row(int row, engine::Log& log) const;
};

// Parses the level table: {"Level": [ {"Customers":..,"Items":..,"WaitTime":..,"CostHigh":..,
// "CostLow":..}, ... ]}, each value a JSON integer or a string holding a decimal integer.
// Refuses, with a reason, a table the game cannot play: not JSON, fewer than 120 rows, a
// missing key, a value that is not a 32-bit integer, or a row the scene cannot hold (no
// customer, more customers than figures, more wanted items than shelf slots, prices that
// could not be paid). A refused table has no rows.
bool ParseLevelTable(const std::string& text, LevelTable& out, std::string& error);

// Loads the table from the text resource "progression"; a table that is missing or refused
// leaves no rows, the reason in `table.error` and an error line.
bool LoadLevelTable(engine::Scene& scene, LevelTable& table);

// The decimal text of a value parsed as a 32-bit signed integer, white space and a sign
// allowed around it.
bool ParseInt32(const std::string& text, int& out);

}  // namespace progress
