// The saved progress store on a bare scene: the integer keys and the stars text.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene.h"
#include "engine/services/base64.h"
#include "progress/game_stats.h"

namespace testing_game {
namespace {

using progress::GameStats;

std::string Encoded(std::vector<std::uint8_t> bytes) {
  return engine::Base64Encode(bytes);
}

class GameStatsTest : public ::testing::Test {
 protected:
  void SetUp() override { GameStats::ResetStatics(); }
  void TearDown() override { GameStats::ResetStatics(); }

  engine::Scene scene;
  GameStats& stats = scene.CreateObject("GameManager").AddComponent<GameStats>();
};

TEST_F(GameStatsTest, ReadingAMissingKeyWritesItsDefaultAndWritesGoStraightToTheStore) {
  EXPECT_EQ(stats.LevelNumberTwo(), 61);
  EXPECT_EQ(scene.settings->FindInt("LevelNumberTwo"), 61);
  stats.BrokenMachine2(1);
  EXPECT_EQ(scene.settings->FindInt("BrokenMachine2"), 1);
  scene.settings->SetInt("Coins", -5);
  EXPECT_EQ(stats.Coins(), -5) << "saved values are used unchanged";
}

TEST_F(GameStatsTest, StarsRoundTripInTheTaggedLittleEndianFormat) {
  std::vector<int> stars(120, 0);
  stars[0] = 3;
  stars[1] = 1;
  stars[119] = -2;  // two's complement, though the game never stores one
  stats.LevelStars(stars);
  EXPECT_EQ(GameStats::levelStars, stars);

  auto bytes = engine::Base64Decode(scene.settings->GetString("LevelStars"));
  ASSERT_TRUE(bytes.has_value());
  ASSERT_EQ(bytes->size(), 481u);
  EXPECT_EQ((std::vector<std::uint8_t>(bytes->begin(), bytes->begin() + 9)),
            (std::vector<std::uint8_t>{1, 3, 0, 0, 0, 1, 0, 0, 0}));
  EXPECT_EQ((std::vector<std::uint8_t>(bytes->end() - 4, bytes->end())),
            (std::vector<std::uint8_t>{0xFE, 0xFF, 0xFF, 0xFF}));

  GameStats::levelStars.assign(120, 0);
  GameStats::InitilizeStars();
  EXPECT_EQ(GameStats::levelStars, stars);
  EXPECT_FALSE(scene.log.ContainsError("LevelStars"));
}

TEST_F(GameStatsTest, DamagedStarsLogTheCauseAndStartFromZeros) {
  struct Case {
    const char* name;
    std::string stored;
    const char* line;
    bool storedAsInteger = false;
  };
  const Case cases[] = {
      {"6 bytes", Encoded({1, 0, 0, 0, 0, 0}), "Corrupt preference file for LevelStars"},
      {"not Base64 at all", "this is not *base64*", "Corrupt preference file for LevelStars"},
      {"empty text", "", "Corrupt preference file for LevelStars"},
      {"a number, not a text", "", "Corrupt preference file for LevelStars", true},
      {"another type tag", Encoded({2, 3, 0, 0, 0, 1, 0, 0, 0}), "LevelStars is not a Int32 array"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    scene.log.Clear();
    GameStats::levelStars.assign(120, 2);  // what an earlier load left behind
    if (c.storedAsInteger)
      scene.settings->SetInt("LevelStars", 7);
    else
      scene.settings->SetString("LevelStars", c.stored);
    GameStats::InitilizeStars();
    EXPECT_TRUE(scene.log.ContainsError(c.line));
    EXPECT_EQ(GameStats::levelStars, std::vector<int>(120, 0));
  }
}

TEST_F(GameStatsTest, MissingStarsStartFromZerosWithoutAnError) {
  GameStats::levelStars.assign(120, 1);
  GameStats::InitilizeStars();
  EXPECT_EQ(GameStats::levelStars, std::vector<int>(120, 0));
  EXPECT_TRUE(scene.log.Lines().empty());
}

// The screens read every row up to 119, so a stored array of another length is brought to 120.
TEST_F(GameStatsTest, StarsOfAnotherLengthAreBroughtToOneHundredTwenty) {
  for (int length : {1, 119, 121, 200}) {
    SCOPED_TRACE(length);
    std::vector<int> stored(length, 0);
    stored[0] = 3;
    stored[length - 1] = 2;
    GameStats::SetIntArray("LevelStars", stored);
    GameStats::InitilizeStars();
    ASSERT_EQ(GameStats::levelStars.size(), 120u);
    EXPECT_EQ(GameStats::levelStars[0], length == 1 ? 2 : 3);
    if (length <= 120) {
      EXPECT_EQ(GameStats::levelStars[length - 1], 2) << "kept";
    }
    if (length < 120) {
      EXPECT_EQ(GameStats::levelStars[119], 0) << "filled with zeros";
    }
  }
}

}  // namespace
}  // namespace testing_game
