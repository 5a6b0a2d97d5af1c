#pragma once
// Every text the language catalogues translate, by what it means, with the English the game
// has always shown. data/lang/tinytill.pot holds the same entries for translators (a test
// keeps the two alike); "{name}" marks where a value goes.
#include <string_view>

namespace services {

enum class TextKey { GateQuestion, GateLocked, GateBack, TillTotalCost };

struct TextEntry {
  TextKey key;
  std::string_view id;       // the PO file's msgctxt
  std::string_view english;  // its msgid
};

inline constexpr TextEntry kTexts[] = {
    {TextKey::GateQuestion, "gate.question", "Grown-ups only: please type {number}"},
    {TextKey::GateLocked, "gate.locked", "Two wrong answers: please wait a minute."},
    {TextKey::GateBack, "gate.back", "Back"},
    {TextKey::TillTotalCost, "till.total_cost", "Total Cost: {amount}"},
};

constexpr const TextEntry& Entry(TextKey key) {
  return kTexts[static_cast<int>(key)];
}

}  // namespace services
