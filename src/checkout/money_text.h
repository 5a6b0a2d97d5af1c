#pragma once
// Money as the till writes it, in the language the game plays in: the price tag's "$12",
// the display's "$12.00" and "Total Cost: $12.00".
#include <string>

namespace checkout {

std::string Money(long long amount);
std::string PriceTagText(long long price);
std::string TotalCostText(const std::string& money);
// A line of the till's roll: in English the entry as it was keyed ("+ $012.00"), as the till
// has always written it; in another language the amount in its money ("+ 12,00 €").
std::string RollLine(const std::string& keyed, long long amount);
// The card machine's change still to give: in English "Return: $" and the amount as the till
// prints it, as it has always read; in another language the amount in its money.
std::string ReturnText(const std::string& printed, long long amount);

}  // namespace checkout
