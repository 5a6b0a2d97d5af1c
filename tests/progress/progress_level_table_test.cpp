// The level table as the game loads it at start, from small tables of the tests' own.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game_fixture.h"
#include "progress/level_rules.h"
#include "progress/level_table.h"

namespace testing_game {
namespace {

using nlohmann::json;

// The defaults have to be valid in any of the 120 places, so that a table made of them is accepted
// and a test that edits one cell knows that cell decides the result.
json Row(int customers = 2, int items = 2, int wait = 30, int high = 10, int low = 1) {
  return {{"Customers", customers},
          {"Items", items},
          {"WaitTime", wait},
          {"CostHigh", high},
          {"CostLow", low}};
}

// 120 plain rows, changed by `edit` before they are written out.
std::string Table(const std::function<void(json& rows)>& edit = nullptr) {
  json rows = json::array();
  // 120 is the smallest count the loader accepts: the refusal test erases one row, and the 119
  // left are too few.
  for (int i = 0; i < 120; ++i) rows.push_back(Row());
  // Calling an empty std::function throws, so the default of no edit has to be skipped here.
  if (edit) edit(rows);
  return json{{"Level", rows}}.dump();
}

class LevelTableTest : public GameFixture {
 protected:
  void BootWith(const std::string& text) {
    // The override has to be in place before Boot, because the table is read while the game
    // starts.
    scene.resources.Override("progression", text);
    Boot(2);
  }
  const progress::LevelTable& table() { return gm().Levels(); }
  // Puts a row's five values in the order of Row's parameters, so one comparison covers them all.
  static std::vector<int> Values(const progress::Level& l) {
    return {l.customers, l.items, l.waitTime, l.priceHigh, l.priceLow};
  }
};

TEST_F(LevelTableTest, ValuesAreReadFromNumbersAndFromTextsAndOtherKeysAreIgnored) {
  BootWith(Table([](json& rows) {
    // Mixes numbers and texts in one row. Items2 holds 9 while Items holds "2", so a 2 in the
    // result shows that the similar key was not taken for the real one.
    rows[0] = {{"Customers", 3}, {"Items", "2"},     {"WaitTime", 20}, {"CostHigh", 10},
               {"CostLow", 5},   {"Theme", "fruit"}, {"Items2", 9}};
    // Spaces around a text and a leading plus sign are accepted: " +4 " reads as 4.
    rows[60] = {
        {"Customers", " +4 "}, {"Items", 5}, {"WaitTime", "45"}, {"CostHigh", 30}, {"CostLow", 6}};
    rows.push_back(Row(1, 1, 99, 3, 1));  // a row past the 120 needed is kept too
  }));
  ASSERT_TRUE(table().error.empty()) << table().error;
  ASSERT_EQ(table().rows.size(), 121u);
  EXPECT_EQ(Values(table().rows[0]), (std::vector<int>{3, 2, 20, 10, 5}));
  EXPECT_EQ(Values(table().rows[60]), (std::vector<int>{4, 5, 45, 30, 6}));
  EXPECT_EQ(table().rows[120].waitTime, 99);
  EXPECT_FALSE(scene.log.ContainsError("Level table"));
}

// The rules a row has by its place: the hints, the machine that breaks and its repair price,
// the machine offered before play.
TEST_F(LevelTableTest, EachRowCarriesTheRulesOfItsPlace) {
  BootWith(Table());
  ASSERT_TRUE(table().Playable()) << table().error;
  struct Case {
    int row;
    bool tutorial;
    int breakdown, repairPrice;
    progress::MachineOffer offer;
  };
  using progress::MachineOffer;
  // Rows count from 0, so row 14 is level 15. The cases sit on both sides of the tutorial's
  // limits: 5 and 6, 59 and 60, 64 and 65. A breakdown is an index from 0, with -1 and a repair
  // price of 0 where nothing breaks.
  const Case cases[] = {
      {0, true, -1, 0, MachineOffer::kNone},
      {5, true, -1, 0, MachineOffer::kNone},
      {6, false, -1, 0, MachineOffer::kNone},
      {14, false, 0, 500, MachineOffer::kNone},
      {20, false, -1, 0, MachineOffer::kCardReader},
      {34, false, 1, 1000, MachineOffer::kNone},
      {40, false, -1, 0, MachineOffer::kBarcodeReader},
      {50, false, 2, 1500, MachineOffer::kNone},
      {59, false, -1, 0, MachineOffer::kNone},
      {60, true, -1, 0, MachineOffer::kNone},
      {64, true, -1, 0, MachineOffer::kNone},
      {65, false, -1, 0, MachineOffer::kNone},
      {74, false, -1, 0, MachineOffer::kNone},
      {80, false, -1, 0, MachineOffer::kNone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    const progress::Level& level = gm().LevelAt(c.row);
    EXPECT_EQ(level.row, c.row);
    EXPECT_EQ(level.tutorial, c.tutorial);
    EXPECT_EQ(level.breakdown, c.breakdown);
    EXPECT_EQ(level.repairPrice, c.repairPrice);
    EXPECT_EQ(level.machineOffer, c.offer);
  }
}

// Loading twice (a second start in one process) must not add a second copy of the rows.
TEST_F(LevelTableTest, LoadingAgainReplacesTheRows) {
  BootWith(Table());
  ASSERT_EQ(table().rows.size(), 120u);
  // Starts from a copy that is already filled; a loader that only appended would end with 240
  // rows.
  progress::LevelTable again = table();
  ASSERT_TRUE(progress::LoadLevelTable(scene, again));
  EXPECT_EQ(again.rows.size(), 120u);
}

TEST_F(LevelTableTest, AnUnusableTableIsRefusedWithAReasonAndTheGameStillStarts) {
  struct Case {
    const char* name;
    std::string text;
  };
  // Each text has one defect. The big number is written as a text and exceeds 2147483647, the
  // largest 32-bit int. The cart case uses row 61, since the limit holds for shopping rows and not
  // for a till row such as 59.
  const Case cases[] = {
      {"not JSON", "{\"Level\": [ {\"Customers\": 1,"},
      {"no Level list", R"({"Levels": []})"},
      {"Level is not a list", R"({"Level": {"Customers": 1}})"},
      {"fewer than 120 rows", Table([](json& rows) { rows.erase(rows.begin()); })},
      {"a row is not an object", Table([](json& rows) { rows[5] = 3; })},
      {"a missing key", Table([](json& rows) { rows[7].erase("WaitTime"); })},
      {"a fraction", Table([](json& rows) { rows[9]["Customers"] = 2.5; })},
      {"a word", Table([](json& rows) { rows[9]["Items"] = "two"; })},
      {"a number too big for 32 bits",
       Table([](json& rows) { rows[9]["CostHigh"] = "99999999999"; })},
      {"a value of another kind", Table([](json& rows) { rows[9]["CostLow"] = json::array(); })},
      {"more wanted items than a cart holds", Table([](json& rows) { rows[61]["Items"] = 7; })},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new scene for each case keeps the log separate, so an error line from one case cannot
    // satisfy the check of the next.
    engine::Scene run;
    run.resources.Override("progression", c.text);
    run.platform.ForceReachability(engine::Platform::Reach::Offline);
    run.resources.SetDataDir(engine::Resources::FindDataDir());
    scene::BuildGame(run);
    for (int i = 0; i < 2; ++i) run.Frame(1.0f / 60, {});
    const progress::LevelTable& refused = core::GameManager::Instance()->Levels();
    EXPECT_FALSE(refused.error.empty());
    EXPECT_TRUE(run.log.ContainsError("Level table refused: " + refused.error));
    // One bad row empties the whole table; the good rows before it are not kept.
    EXPECT_TRUE(refused.rows.empty());
    EXPECT_FALSE(refused.Playable());
    // The main menu alone on the stack shows that the start went through despite the refusal.
    EXPECT_EQ(core::MenuManager::Instance()->Stack(),
              std::vector<core::GameState>{core::GameState::MainMenu});
  }
}

TEST_F(LevelTableTest, ACheckoutRowMayHaveMoreItemsThanACart) {
  // Row 59 is the last till row, just before the shopping rows begin at 60.
  BootWith(Table([](json& rows) { rows[59]["Items"] = 7; }));
  EXPECT_TRUE(table().error.empty()) << table().error;
  // at() throws if the table was refused and is empty, where plain indexing would read out of
  // bounds.
  EXPECT_EQ(table().rows.at(59).items, 7);
}

TEST_F(LevelTableTest, AMissingResourceIsRefused) {
  scene.resources.OverrideFile("progression", "/nonexistent/progression.json");
  Boot(2);
  EXPECT_NE(table().error.find("missing"), std::string::npos);
  EXPECT_TRUE(scene.log.ContainsError("Level table refused"));
  EXPECT_TRUE(table().rows.empty());
}

TEST_F(LevelTableTest, ARowTheTableDoesNotHaveReadsAsZeroWithAnErrorLine) {
  BootWith(Table([](json& rows) { rows[119]["Customers"] = 5; }));
  EXPECT_EQ(gm().LevelAt(119).customers, 5);
  EXPECT_FALSE(scene.log.ContainsError("no row"));
  for (int row : {-1, 121}) {
    // Clearing first means the line found below was written for this row.
    scene.log.Clear();
    EXPECT_EQ(gm().LevelAt(row).customers, 0);
    EXPECT_TRUE(scene.log.ContainsError("Level table has no row " + std::to_string(row)));
  }
}

}  // namespace
}  // namespace testing_game
