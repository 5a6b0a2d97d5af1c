#pragma once
// The rules of the game that are not a row of the level table: what things cost, what a watched
// advertisement pays, which rows teach, which rows offer a machine and which rows break one.
// Everything that sells, repairs, unlocks or plays (the robot included) reads them from here, so a
// price or a row can never differ between two places.
namespace progress::rules {

// Rows 0 to 59 are the till's levels, rows 60 to 119 the shop's: shop level n plays row 60 + n.
inline constexpr int kCategoryOffset = 60;
inline constexpr int kLevelsPerCategory = 60;

// What coins buy.
inline constexpr int kBagPrice = 2;
inline constexpr int kCandyPrice = 100;
inline constexpr int kIcecreamPrice = 200;
inline constexpr int kCardReaderPrice = 2000;
inline constexpr int kBarcodeReaderPrice = 6000;

// Coins for one watched rewarded advertisement.
inline constexpr int kRewardCoins = 15;

// Stars for a finished level, from its time score (the share of waiting time left, summed over
// its customers, in percent): three from this score up, two from the next, one below.
inline constexpr int kThreeStarScore = 60;
inline constexpr int kTwoStarScore = 30;

// What the save may hold of the open level of each mode: a row number plus one, up to one past
// the mode's last level (every level finished).
inline constexpr int kFirstTillLevel = 1;
inline constexpr int kLastTillLevel = kLevelsPerCategory + 1;
inline constexpr int kFirstShopLevel = kCategoryOffset + 1;
inline constexpr int kLastShopLevel = kCategoryOffset + kLevelsPerCategory + 1;

// The machines are offered before play on their rows, and the store sells them once the player's
// open level has reached the same row.
inline constexpr int kCardReaderRow = 20;
inline constexpr int kBarcodeReaderRow = 40;

// On three till rows a machine breaks down; each is repaired once, for its price.
struct Breakdown {
  int row;
  int repairPrice;
};
inline constexpr Breakdown kBreakdowns[] = {{14, 500}, {34, 1000}, {50, 1500}};
inline constexpr int kMachinesThatBreak = 3;

// The first six till levels and the first five shop levels show their hints.
constexpr bool IsTutorialRow(int row) {
  return row < 6 || (row >= kCategoryOffset && row <= kCategoryOffset + 4);
}

// Which of the three breakdowns happens on a row (0, 1 or 2), or -1 on a row where none does.
constexpr int BreakdownOn(int row) {
  for (int i = 0; i < kMachinesThatBreak; ++i)
    if (kBreakdowns[i].row == row) return i;
  return -1;
}

// The repair price on a row, 0 where nothing breaks.
constexpr int RepairPriceOn(int row) {
  int i = BreakdownOn(row);
  return i < 0 ? 0 : kBreakdowns[i].repairPrice;
}

}  // namespace progress::rules
