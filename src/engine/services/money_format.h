#pragma once
// Whole amounts of money written the way a region writes them: "$12.00", "12,00 €",
// "R$ 12,00", "₹1,23,456.00". Digits are always 0-9, so the price tag, the keypad and the
// till's display look alike in every language.
#include <string>

namespace engine {

struct MoneyFormat {
  std::string prefix = "$";
  std::string suffix;
  std::string decimal = ".";
  std::string group = ",";
  int primaryGroup = 3;    // digits in the group next to the decimal sign
  int secondaryGroup = 3;  // digits in each group further left (2 in India)
};

// With `cents` the amount ends in the decimal sign and "00" (the till's display); without,
// it is the price-tag form ("$12", "12 €").
std::string FormatMoney(long long amount, const MoneyFormat& format, bool cents = true);

}  // namespace engine
