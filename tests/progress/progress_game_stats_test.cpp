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
      EXPECT_EQ(scene.settings->FindInt(progress::kDamagedStarsKey), 7) << "kept as it was";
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
    scene.settings->DeleteKey(progress::kDamagedStarsKey);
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

// A value of the wrong kind: a text of a decimal integer is that integer (an outside tool
// wrote it so); anything else is kept aside before the first-start value replaces it.
TEST_F(GameStatsTest, AValueOfTheWrongKindIsReadAsItsNumberOrKeptAside) {
  struct Case {
    std::string saved;
    int read;
    bool keptAside;
  } cases[] = {
      {"21", 21, false},      {" -3\n", -3, false},
      {"+1385", 1385, false}, {"seven", 7, true},
      {"21.5", 7, true},      {"", 7, true},
      {"0x15", 7, true},      {"99999999999999999999", 7, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.saved);
    scene.log.Clear();
    scene.settings->DeleteKey("BagsDamaged");
    scene.settings->SetString("Bags", c.saved);
    EXPECT_EQ(stats.ReadInt("Bags", 7), c.read);
    if (c.keptAside) {
      EXPECT_EQ(scene.settings->FindString("BagsDamaged"), c.saved);
      EXPECT_TRUE(scene.log.ContainsError("Bags is not a number; using 7"));
      EXPECT_EQ(scene.settings->FindInt("Bags"), 7) << "the first-start value takes its place";
    } else {
      EXPECT_FALSE(scene.settings->HasKey("BagsDamaged"));
      EXPECT_TRUE(scene.log.Contains("read as " + std::to_string(c.read)));
      EXPECT_FALSE(scene.log.ContainsError("Bags"));
    }
  }
  // A second damage goes beside the first copy, never over it.
  scene.settings->SetString("Bags", "lots");
  EXPECT_EQ(stats.ReadInt("Bags", 7), 7);
  EXPECT_EQ(scene.settings->FindString("BagsDamaged"), "99999999999999999999");
  EXPECT_EQ(scene.settings->FindString("BagsDamaged2"), "lots");
}

// One damaged character, a lost "=" or a line break once cost all 120 entries: now white space
// and padding are read past, and a damaged character costs only the entry it falls in.
TEST_F(GameStatsTest, StarsAreReadLenientlyAndEveryEntryThatDecodesIsKept) {
  std::vector<int> stars(120);
  for (int row = 0; row < 120; ++row) stars[row] = row % 4;
  const std::string good = GameStats::EncodeIntArray(stars);
  ASSERT_EQ(good.size(), 644u);
  auto with = [&](std::size_t at, const std::string& put, std::size_t remove = 0) {
    std::string t = good;
    return t.replace(at, remove, put);
  };
  std::vector<int> entry40Lost = stars;
  entry40Lost[40] = 0;
  std::vector<int> lastLost = stars;
  lastLost[119] = 0;
  struct Case {
    const char* name;
    std::string text;
    std::vector<int> read;
    bool damaged;
  } cases[] = {
      {"padding missing", good.substr(0, 642), stars, false},
      {"one line break", with(300, "\n"), stars, false},
      {"broken into lines of 76",
       [&] {
         std::string t;
         for (std::size_t i = 0; i < good.size(); i += 76) t += good.substr(i, 76) + "\r\n";
         return t;
       }(),
       stars, false},
      {"spaces around", "  " + good + " ", stars, false},
      {"one bad character", with(218, "*", 1), entry40Lost, true},
      {"cut inside the last entry", good.substr(0, 640), lastLost, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    scene.log.Clear();
    scene.settings->SetString("LevelStars", c.text);
    scene.settings->DeleteKey(progress::kDamagedStarsKey);
    GameStats::InitilizeStars();
    EXPECT_EQ(GameStats::levelStars, c.read);
    EXPECT_EQ(scene.settings->HasKey(progress::kDamagedStarsKey), c.damaged);
    if (c.damaged) {
      EXPECT_EQ(scene.settings->FindString(progress::kDamagedStarsKey), c.text);
      EXPECT_TRUE(scene.log.ContainsError("Corrupt preference file for LevelStars"));
    } else {
      EXPECT_TRUE(scene.log.Lines().empty()) << scene.log.Lines().front().text;
    }
  }
}

// A second damaged load keeps its own copy: the stars the first copy holds are never lost.
TEST_F(GameStatsTest, AnEarlierDamagedStarsCopyIsNeverWrittenOver) {
  std::vector<int> first(120, 3);
  GameStats::SetIntArray("LevelStars", first);
  const std::string firstText = scene.settings->GetString("LevelStars") + "!";
  scene.settings->SetString("LevelStars", firstText);
  GameStats::InitilizeStars();
  EXPECT_EQ(GameStats::levelStars, first) << "a stray character at the end costs nothing";
  EXPECT_EQ(scene.settings->FindString(progress::kDamagedStarsKey), firstText);

  // The same damage seen again (no save came between): no second copy of it.
  GameStats::InitilizeStars();
  EXPECT_FALSE(scene.settings->HasKey(std::string(progress::kDamagedStarsKey) + "2"));

  scene.settings->SetString("LevelStars", "damaged again");
  GameStats::InitilizeStars();
  EXPECT_EQ(scene.settings->FindString(progress::kDamagedStarsKey), firstText);
  EXPECT_EQ(scene.settings->FindString(std::string(progress::kDamagedStarsKey) + "2"),
            "damaged again");
  EXPECT_TRUE(scene.log.ContainsError("LevelStars is kept as it was under LevelStarsDamaged2"));
}

}  // namespace
}  // namespace testing_game
