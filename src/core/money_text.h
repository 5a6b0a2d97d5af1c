#pragma once
// Money as the till writes it, in the language the game plays in: the price tag's "$12",
// the display's "$12.00" and "Total Cost: $12.00".
#include <string>

namespace core {

std::string Money(long long amount);
std::string PriceTagText(long long price);
std::string TotalCostText(const std::string& money);

}  // namespace core
