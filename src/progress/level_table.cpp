#include "progress/level_table.h"

#include <cctype>
#include <climits>
#include <nlohmann/json.hpp>

#include "engine/scene.h"
#include "progress/level_limits.h"
#include "progress/level_rules.h"

namespace progress {

bool ParseInt32(const std::string& text, int& out) {
  std::size_t i = 0, n = text.size();
  while (i < n && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  bool negative = false;
  if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  if (i >= n || !std::isdigit(static_cast<unsigned char>(text[i]))) return false;
  long long value = 0;
  while (i < n && std::isdigit(static_cast<unsigned char>(text[i]))) {
    value = value * 10 + (text[i++] - '0');
    if (value > static_cast<long long>(INT_MAX) + 1) return false;
  }
  while (i < n && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  if (i != n) return false;
  if (negative) value = -value;
  if (value < INT_MIN || value > INT_MAX) return false;
  out = static_cast<int>(value);
  return true;
}

namespace {
bool ValueText(const nlohmann::json& v, std::string& text) {
  if (v.is_number_integer() || v.is_number_unsigned()) {
    text = v.dump();
    return true;
  }
  if (v.is_string()) {
    text = v.get<std::string>();
    return true;
  }
  return false;
}

// The rules a row has by its place in the table rather than by its values.
void AddSharedRules(Level& level) {
  level.tutorial = rules::IsTutorialRow(level.row);
  level.breakdown = rules::BreakdownOn(level.row);
  level.repairPrice = rules::RepairPriceOn(level.row);
  if (level.row == rules::kCardReaderRow)
    level.machineOffer = MachineOffer::kCardReader;
  else if (level.row == rules::kBarcodeReaderRow)
    level.machineOffer = MachineOffer::kBarcodeReader;
}

bool ParseRows(const std::string& text, std::vector<Level>& out, std::string& error) {
  const nlohmann::json document = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (document.is_discarded()) {
    error = "the level table is not valid JSON";
    return false;
  }
  if (!document.is_object() || !document.contains("Level") || !document.at("Level").is_array()) {
    error = "the level table has no \"Level\" list";
    return false;
  }
  const auto& rows = document.at("Level");
  if (rows.size() < static_cast<std::size_t>(kLevelRows)) {
    error = "the level table has " + std::to_string(rows.size()) + " rows; 120 are needed";
    return false;
  }
  static const char* kKeys[] = {"Customers", "Items", "WaitTime", "CostHigh", "CostLow"};
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const auto& row = rows[r];
    std::string where = "row " + std::to_string(r);
    if (!row.is_object()) {
      error = where + " is not an object";
      return false;
    }
    int values[5];
    for (int k = 0; k < 5; ++k) {
      if (!row.contains(kKeys[k])) {
        error = where + " has no \"" + std::string(kKeys[k]) + "\"";
        return false;
      }
      std::string t;
      if (!ValueText(row[kKeys[k]], t) || !ParseInt32(t, values[k])) {
        error = where + ": \"" + std::string(kKeys[k]) + "\" is not a whole number";
        return false;
      }
    }
    Level lr;
    lr.row = static_cast<int>(r);
    lr.customers = values[0];
    lr.items = values[1];
    lr.waitTime = values[2];
    lr.priceHigh = values[3];
    lr.priceLow = values[4];
    AddSharedRules(lr);
    bool shopping = r >= static_cast<std::size_t>(rules::kCategoryOffset);
    if (lr.customers < 1 || lr.customers > kCustomerFigures) {
      error = where + ": " + std::to_string(lr.customers) + " customers; the shop holds 1 to " +
              std::to_string(kCustomerFigures);
      return false;
    }
    if (lr.items < 1 || lr.items > (shopping ? kWantedSlots : kProducts)) {
      error = where + ": " + std::to_string(lr.items) + " items per customer is more than the " +
              (shopping ? "wanted list and cart hold" : "belt holds");
      return false;
    }
    if (lr.waitTime < 1) {
      error = where + ": a waiting time of at least 1 second is needed";
      return false;
    }
    if (lr.priceLow < 1 || lr.priceHigh < lr.priceLow) {
      error = where + ": the price range is empty or below 1";
      return false;
    }
    // The dearest bill must be payable at the till.
    long long maxPrice = lr.priceHigh > lr.priceLow ? lr.priceHigh - 1 : lr.priceLow;
    if (maxPrice * lr.items >= kMoneyOnMachine) {
      error = where + ": a bill could reach " + std::to_string(maxPrice * lr.items) +
              ", more than the till takes";
      return false;
    }
    out.push_back(lr);
  }
  return true;
}

}  // namespace

bool ParseLevelTable(const std::string& text, LevelTable& out, std::string& error) {
  out.rows.clear();
  if (ParseRows(text, out.rows, error)) return true;
  out.rows.clear();
  return false;
}

bool LoadLevelTable(engine::Scene& scene, LevelTable& table) {
  auto text = scene.resources.LoadText("progression");
  std::string error;
  if (!text) {
    error = "the level table \"progression\" is missing";
    table.rows.clear();
  } else {
    ParseLevelTable(*text, table, error);
  }
  table.error = error;
  if (!error.empty()) scene.log.Error("Level table refused: " + error);
  return error.empty();
}

const Level& LevelTable::Row(int row, engine::Log& log) const {
  static const Level kNoLevel;
  if (row < 0 || row >= static_cast<int>(rows.size())) {
    log.Error("Level table has no row " + std::to_string(row));
    return kNoLevel;
  }
  return rows[static_cast<std::size_t>(row)];
}

}  // namespace progress
