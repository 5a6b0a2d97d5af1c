#pragma once
// The next key of a price being keyed. The tutorial's hand shows it, so that a child who
// cannot read the price yet can still key it one digit at a time.
#include <optional>
#include <string>

namespace checkout {

struct NextKey {
  enum class Kind { Digit, Add, Clear };
  Kind kind = Kind::Digit;
  int digit = 0;  // the digit key, for Kind::Digit
  bool operator==(const NextKey&) const = default;
};

// For the price the till expects and the entry keyed so far: the price's next digit, add once
// the entry is the whole price, clear once the entry can no longer become the price. None while
// no price is pending.
std::optional<NextKey> NextKeyFor(int price, const std::optional<std::string>& entry);

}  // namespace checkout
