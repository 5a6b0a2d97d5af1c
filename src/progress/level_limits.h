#pragma once

namespace progress {

// What the scene holds, so what a level-table row may ask for.
inline constexpr int kCustomerFigures = 8;    // figures, wallets and receipts at the till
inline constexpr int kProducts = 20;          // belt and shelf items
inline constexpr int kWantedSlots = 6;        // wanted-list slots and cart slots per customer
inline constexpr int kMoneyOnMachine = 1000;  // the till's cash limit; above every possible bill

}  // namespace progress
