#include "checkout/keypad_hint.h"

namespace checkout {

std::optional<NextKey> NextKeyFor(int price, const std::optional<std::string>& entry) {
  if (price <= 0) return std::nullopt;
  const std::string wanted = std::to_string(price);
  const std::string keyed = entry.value_or("");
  // The hand teaches the plain way to key a price: its digits, in order, and nothing else.
  if (keyed.size() > wanted.size() || wanted.compare(0, keyed.size(), keyed) != 0)
    return NextKey{NextKey::Kind::Clear};
  if (keyed.size() == wanted.size()) return NextKey{NextKey::Kind::Add};
  return NextKey{NextKey::Kind::Digit, wanted[keyed.size()] - '0'};
}

}  // namespace checkout
