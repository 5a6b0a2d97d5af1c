// The level table as the game loads it at start, from small tables of the tests' own.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game_fixture.h"
#include "progress/game_stats.h"

namespace testing_game {
namespace {

using nlohmann::json;
using progress::GameStats;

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
  for (int i = 0; i < 120; ++i) rows.push_back(Row());
  if (edit) edit(rows);
  return json{{"Level", rows}}.dump();
}

class LevelTableTest : public GameFixture {
 protected:
  void BootWith(const std::string& text) {
    scene.resources.Override("progression", text);
    Boot(2);
  }
  static std::vector<std::vector<int>*> Lists() {
    return {&GameStats::customerCount, &GameStats::customerItemCount, &GameStats::customerTime,
            &GameStats::priceHigh, &GameStats::priceLow};
  }
};

TEST_F(LevelTableTest, ValuesAreReadFromNumbersAndFromTextsAndOtherKeysAreIgnored) {
  BootWith(Table([](json& rows) {
    rows[0] = {{"Customers", 3}, {"Items", "2"},     {"WaitTime", 20}, {"CostHigh", 10},
               {"CostLow", 5},   {"Theme", "fruit"}, {"Items2", 9}};
    rows[60] = {
        {"Customers", " +4 "}, {"Items", 5}, {"WaitTime", "45"}, {"CostHigh", 30}, {"CostLow", 6}};
    rows.push_back(Row(1, 1, 99, 3, 1));  // a row past the 120 needed is kept too
  }));
  ASSERT_TRUE(GameStats::levelTableError.empty()) << GameStats::levelTableError;
  for (std::vector<int>* list : Lists()) EXPECT_EQ(list->size(), 121u);
  std::vector<int> row0, row60;
  for (std::vector<int>* list : Lists()) {
    row0.push_back((*list)[0]);
    row60.push_back((*list)[60]);
  }
  EXPECT_EQ(row0, (std::vector<int>{3, 2, 20, 10, 5}));
  EXPECT_EQ(row60, (std::vector<int>{4, 5, 45, 30, 6}));
  EXPECT_EQ(GameStats::customerTime[120], 99);
  EXPECT_FALSE(scene.log.ContainsError("Level table"));
  EXPECT_EQ(GameStats::jsonString.substr(0, 9), "{\"Level\":");
}

TEST_F(LevelTableTest, AnUnusableTableIsRefusedWithAReasonAndTheGameStillStarts) {
  struct Case {
    const char* name;
    std::string text;
  };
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
    GameStats::ResetStatics();
    engine::Scene run;
    run.resources.Override("progression", c.text);
    run.platform.ForceReachability(engine::Platform::Reach::Offline);
    run.resources.SetDataDir(engine::Resources::FindDataDir());
    scene::BuildGame(run);
    for (int i = 0; i < 2; ++i) run.Frame(1.0f / 60, {});
    EXPECT_FALSE(GameStats::levelTableError.empty());
    EXPECT_TRUE(run.log.ContainsError("Level table refused: " + GameStats::levelTableError));
    for (std::vector<int>* list : Lists()) EXPECT_TRUE(list->empty());
    EXPECT_EQ(core::MenuManager::Instance()->Stack(),
              std::vector<core::GameState>{core::GameState::MainMenu});
  }
}

TEST_F(LevelTableTest, ACheckoutRowMayHaveMoreItemsThanACart) {
  BootWith(Table([](json& rows) { rows[59]["Items"] = 7; }));
  EXPECT_TRUE(GameStats::levelTableError.empty()) << GameStats::levelTableError;
  EXPECT_EQ(GameStats::customerItemCount[59], 7);
}

TEST_F(LevelTableTest, AMissingResourceIsRefused) {
  scene.resources.OverrideFile("progression", "/nonexistent/progression.json");
  Boot(2);
  EXPECT_NE(GameStats::levelTableError.find("missing"), std::string::npos);
  EXPECT_TRUE(scene.log.ContainsError("Level table refused"));
  EXPECT_TRUE(GameStats::customerCount.empty());
}

TEST_F(LevelTableTest, ARowTheTableDoesNotHaveReadsAsZeroWithAnErrorLine) {
  BootWith(Table([](json& rows) { rows[119]["Customers"] = 5; }));
  EXPECT_EQ(GameStats::Row(GameStats::customerCount, 119), 5);
  EXPECT_FALSE(scene.log.ContainsError("no row"));
  for (int row : {-1, 121}) {
    scene.log.Clear();
    EXPECT_EQ(GameStats::Row(GameStats::customerCount, row), 0);
    EXPECT_TRUE(scene.log.ContainsError("Level table has no row " + std::to_string(row)));
  }
}

}  // namespace
}  // namespace testing_game
