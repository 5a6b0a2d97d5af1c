// The saved progress store on a bare scene: the integer keys and the stars text.
#include <gtest/gtest.h>

#include <climits>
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
  EXPECT_EQ(stats.ReadInt("LevelNumberTwo", 61), 61);
  EXPECT_EQ(scene.settings->FindInt("LevelNumberTwo"), 61);
  stats.WriteInt("BrokenMachine2", 1);
  EXPECT_EQ(scene.settings->FindInt("BrokenMachine2"), 1);
  EXPECT_EQ(stats.ReadInt("BrokenMachine2", 0), 1);
  EXPECT_FALSE(scene.log.ContainsError("BrokenMachine2"));
  // A text where a number belongs reads as the default, and says so.
  scene.settings->SetString("Bags", "seven");
  EXPECT_EQ(stats.ReadInt("Bags", 7), 7);
  EXPECT_TRUE(scene.log.ContainsError("Bags is not a number; using 7"));
}

TEST_F(GameStatsTest, StarsRoundTripInTheTaggedLittleEndianFormat) {
  std::vector<int> stars(120, 0);
  stars[0] = 3;
  stars[1] = 1;
  stars[119] = 2;
  stats.LevelStars(stars);
  EXPECT_EQ(GameStats::levelStars, stars);

  auto bytes = engine::Base64Decode(scene.settings->GetString("LevelStars"));
  ASSERT_TRUE(bytes.has_value());
  ASSERT_EQ(bytes->size(), 481u);
  EXPECT_EQ((std::vector<std::uint8_t>(bytes->begin(), bytes->begin() + 9)),
            (std::vector<std::uint8_t>{1, 3, 0, 0, 0, 1, 0, 0, 0}));
  EXPECT_EQ((std::vector<std::uint8_t>(bytes->end() - 4, bytes->end())),
            (std::vector<std::uint8_t>{2, 0, 0, 0}));
  // Two's complement, though the game never stores a negative entry.
  EXPECT_EQ(*engine::Base64Decode(GameStats::EncodeIntArray({-2})),
            (std::vector<std::uint8_t>{1, 0xFE, 0xFF, 0xFF, 0xFF}));

  GameStats::levelStars.assign(120, 0);
  GameStats::InitilizeStars();
  EXPECT_EQ(GameStats::levelStars, stars);
  EXPECT_FALSE(scene.log.ContainsError("LevelStars"));
  EXPECT_FALSE(scene.settings->HasKey(progress::kDamagedStarsKey)) << "nothing was damaged";
}

// Entries outside 0..3 would be summed into the total and shown as stars that do not exist:
// each is brought into range with its own line, and the text as saved is kept aside.
TEST_F(GameStatsTest, StarsOutsideZeroToThreeAreBroughtInAndTheSavedTextIsKept) {
  std::vector<int> stored(120, 1);
  stored[3] = -1;
  stored[7] = 4;
  stored[119] = 99;
  stored[50] = INT_MIN;
  GameStats::SetIntArray("LevelStars", stored);
  const std::string savedText = scene.settings->GetString("LevelStars");
  GameStats::InitilizeStars();
  std::vector<int> want(120, 1);
  want[3] = 0;
  want[7] = 3;
  want[119] = 3;
  want[50] = 0;
  EXPECT_EQ(GameStats::levelStars, want);
  EXPECT_TRUE(scene.log.ContainsError("LevelStars entry 3 is -1; using 0"));
  EXPECT_TRUE(scene.log.ContainsError("LevelStars entry 7 is 4; using 3"));
  EXPECT_TRUE(scene.log.ContainsError("LevelStars entry 119 is 99; using 3"));
  EXPECT_TRUE(scene.log.ContainsError("LevelStars entry 50 is -2147483648; using 0"));
  EXPECT_EQ(scene.settings->FindString(progress::kDamagedStarsKey), savedText);
  // The next save writes the mended stars; the damaged text stays where it was put.
  stats.LevelStars(GameStats::levelStars);
  EXPECT_EQ(scene.settings->FindString(progress::kDamagedStarsKey), savedText);
  EXPECT_EQ(scene.settings->GetString("LevelStars"), GameStats::EncodeIntArray(want));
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
    scene.settings->DeleteKey(progress::kDamagedStarsKey);
    GameStats::InitilizeStars();
    EXPECT_TRUE(scene.log.ContainsError(c.line));
    EXPECT_EQ(GameStats::levelStars, std::vector<int>(120, 0));
    if (c.storedAsInteger) {
      EXPECT_FALSE(scene.settings->HasKey(progress::kDamagedStarsKey));
    } else {
      EXPECT_EQ(scene.settings->FindString(progress::kDamagedStarsKey), c.stored)
          << "kept before the next save writes over it";
    }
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
    EXPECT_EQ(scene.settings->FindString(progress::kDamagedStarsKey),
              GameStats::EncodeIntArray(stored));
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
