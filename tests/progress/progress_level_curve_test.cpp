// The shipped level table is fair to a child who plays every level once: the first broken
// machine can always be repaired, however low the prices on the belt came out.
#include <gtest/gtest.h>

#include "engine/services/resources.h"
#include "progress/level_rules.h"
#include "progress/level_table.h"

namespace {

TEST(ShippedLevelCurve, TheFirstRepairIsAffordableEvenAtTheLowestPrices) {
  engine::Resources resources;
  resources.SetDataDir(engine::Resources::FindDataDir());
  auto text = resources.LoadText("progression");
  ASSERT_TRUE(text.has_value());
  progress::LevelTable table;
  std::string error;
  ASSERT_TRUE(progress::ParseLevelTable(*text, table, error)) << error;

  // Start with 50 coins and 7 bags; a bag costs 2; each till level up to level 15 (row 14,
  // where the machine breaks) pays at least customers x items x the lowest price.
  long long coins = 50, bags = 7;
  const progress::rules::Breakdown first = progress::rules::kBreakdowns[0];
  for (int row = 0; row < first.row; ++row) {
    const progress::Level& r = table.rows[row];
    long long bought = std::max<long long>(0, r.customers - bags);
    bags = std::max<long long>(0, bags - r.customers);
    coins += static_cast<long long>(r.customers) * r.items * r.priceLow -
             progress::rules::kBagPrice * bought;
  }
  EXPECT_GT(coins, first.repairPrice) << "the first repair needs more than its price";
}

}  // namespace
