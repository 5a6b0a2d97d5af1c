#include "engine/services/money_format.h"

#include <algorithm>

namespace engine {

namespace {

std::string GroupDigits(std::string digits, const MoneyFormat& format) {
  const int primary = std::max(1, format.primaryGroup);
  const int secondary = std::max(1, format.secondaryGroup);
  int left = static_cast<int>(digits.size());
  int size = primary;
  std::string grouped;
  // Cut groups off the right-hand end, the first of the primary size, the rest secondary.
  while (left > size) {
    grouped = format.group + digits.substr(left - size, size) + grouped;
    left -= size;
    size = secondary;
  }
  return digits.substr(0, left) + grouped;
}

}  // namespace

std::string FormatMoney(long long amount, const MoneyFormat& format, bool cents) {
  const bool negative = amount < 0;
  // The magnitude in an unsigned type, so the most negative amount has one too.
  unsigned long long magnitude = negative ? 0ULL - static_cast<unsigned long long>(amount)
                                          : static_cast<unsigned long long>(amount);
  std::string number = GroupDigits(std::to_string(magnitude), format);
  if (cents) number += format.decimal + "00";
  return (negative ? "-" : "") + format.prefix + number + format.suffix;
}

}  // namespace engine
