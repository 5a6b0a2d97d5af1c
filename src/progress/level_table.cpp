#include "progress/level_table.h"

#include <cctype>
#include <climits>

#include "progress/game_stats.h"
#include "progress/level_limits.h"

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
}  // namespace

bool ParseLevelTable(const std::string& text, LevelTable& out, nlohmann::json& document,
                     std::string& error) {
  out.rows.clear();
  document = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (document.is_discarded()) {
    error = "the level table is not valid JSON";
    return false;
  }
  if (!document.is_object() || !document.contains("Level") || !document["Level"].is_array()) {
    error = "the level table has no \"Level\" list";
    return false;
  }
  const auto& rows = document["Level"];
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
    LevelRow lr{values[0], values[1], values[2], values[3], values[4]};
    bool shopping = r >= 60;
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
    if (lr.costLow < 1 || lr.costHigh < lr.costLow) {
      error = where + ": the price range is empty or below 1";
      return false;
    }
    // The dearest bill must be payable at the till.
    long long maxPrice = lr.costHigh > lr.costLow ? lr.costHigh - 1 : lr.costLow;
    if (maxPrice * lr.items >= kMoneyOnMachine) {
      error = where + ": a bill could reach " + std::to_string(maxPrice * lr.items) +
              ", more than the till takes";
      return false;
    }
    out.rows.push_back(lr);
  }
  return true;
}

}  // namespace progress
