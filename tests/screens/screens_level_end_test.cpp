// The level-end pop-ups over the till: the scoring of a finished level, and the ways out of a
// finished or a failed level.
#include <climits>
#include <ostream>
#include <string>
#include <vector>

#include "checkout/game_play.h"
#include "checkout/order_controller.h"
#include "core/saved_fields.h"
#include "core/sound_manager.h"
#include "engine/ui/text.h"
#include "game_fixture.h"
#include "services/consent.h"

namespace testing_game {
namespace {

using core::GameState;

// Path prefix of the pop-up in the scene. Tests append a child to it, such as
// "/goldStars/GoldStar0", before calling Shown, Get or Tap.
const std::string kComplete = "Canvas/LevelComplete";
const std::string kFailed = "Canvas/LevelFailed";

// Remembers every one-shot clip, in order.
class RecordingAudio : public engine::backend::Audio {
 public:
  void LoadClip(const engine::backend::ClipData&) override {}
  void Play(int, const std::string&, float, bool) override {}
  // Keeps only the clip's name and drops the source number and volume, so tests can check which
  // one-shots played and in what order, but not how loud they were.
  void PlayOneShot(int, const std::string& clip, float) override { oneShots.push_back(clip); }
  void Stop(int) override {}
  void SetVolume(int, float) override {}
  std::vector<std::string> oneShots;
};

// Shared steps for the tests below: PlayLevel brings up a till, Complete or Fail then puts a
// pop-up over it, and the test reads the result or taps a button. SetUp places the audio recorder
// and the consent settings before Boot, so booting already runs with them.
class LevelEndTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    services::Consent::ResetFirstRun();
    scene.audio = &audio;
    scene.settings->SetInt("ConsentValue", 2);
    scene.settings->SetInt("GDRPEnable", 1);
    Boot();
    // Seeded with two entries so that the later checks for an empty list prove the exit buttons
    // cleared it, rather than that it was never filled.
    checkout::OrderController::orderList = {3, 7};
  }
  void TearDown() override {
    // The list is static and outlives the fixture. Tests that never leave the level would
    // otherwise hand its entries on to the next one.
    checkout::OrderController::orderList.clear();
    GameFixture::TearDown();
  }
  // The level is under way on the till: chosen on the level selection, Target closed.
  checkout::GamePlay& PlayLevel(int category, int row) {
    // Category and row are chosen before any screen is pushed, so the till and its Target screen
    // come up for that level.
    gm().ChooseCategory(category);
    gm().ChooseLevel(row);
    gm().bags = 50;
    gm().cardReader = gm().barcodeReader = 1;
    // On top of the main menu these pushes give LevelSelection, GamePlay, TargetScreen. The two
    // frames let the Target screen come up before its button is tapped, which leaves the till on
    // top.
    menus().PushMenu(GameState::LevelSelection);
    menus().PushMenu(GameState::GamePlay);
    menus().PushMenu(GameState::TargetScreen);
    Step(2);
    Tap("Canvas/Target/PlayButton");
    return *Till();
  }
  // The last customer has left with this score and these coins.
  void Complete(checkout::GamePlay& till, float timeTaken, int total) {
    // Despite its name, a higher value scores better: 100 earns three stars and 0 earns one. The
    // score and the collected bill must both be in place before LevelComplete is pushed, because
    // that screen shows the result.
    till.timeTaken = timeTaken;
    till.AddToBill(total);
    till.CollectBill();
    menus().PushMenu(GameState::LevelComplete);
    Step(1);
  }
  // The save-me pop-up was closed: it is gone, the failed screen is up.
  void Fail() {
    menus().PushMenu(GameState::LevelFailed);
    Step(1);
  }
  // Looked up afresh on each call, since a replay replaces the till. Gives null when no till
  // screen is live.
  checkout::GamePlay* Till() {
    engine::GameObject* live = menus().LiveScreen(GameState::GamePlay);
    return live != nullptr ? live->GetComponent<checkout::GamePlay>() : nullptr;
  }
  // Adds up the visible stars as 0 or 1 each, so it tells how many are lit but not which ones.
  int GoldStarsShown() {
    int n = 0;
    for (int i = 0; i < 3; ++i) n += Shown(kComplete + "/goldStars/GoldStar" + std::to_string(i));
    return n;
  }
  std::string CoinsEarned() {
    return Get(kComplete + "/coinsEarned").GetComponent<engine::Text>()->text;
  }
  bool Lightbulb() { return gm().lightbulb->activeSelf(); }
  core::SoundManager& Sound() { return *core::SoundManager::Instance(); }

  // The scene holds this object's address, so it is a fixture member and lasts through Boot, the
  // test body and TearDown.
  RecordingAudio audio;
};

struct ScoreCase {
  float timeTaken;
  int stars;
};
// GoogleTest finds this by argument-dependent lookup and uses it to describe the parameter in its
// output, so it must stay in the same namespace as the struct.
void PrintTo(const ScoreCase& c, std::ostream* os) {
  *os << "time score " << c.timeTaken;
}

class LevelScoreTest : public LevelEndTest, public ::testing::WithParamInterface<ScoreCase> {};

TEST_P(LevelScoreTest, StarsFromTheTimeLeftShownAndRecordedAtTheLevelsRow) {
  const ScoreCase& c = GetParam();
  checkout::GamePlay& till = PlayLevel(1, 7);
  Complete(till, c.timeTaken, 12);
  EXPECT_EQ(GoldStarsShown(), c.stars);
  // The grey stars are expected in every case, whatever the score, as the gold ones come in
  // addition to them.
  for (int i = 0; i < 3; ++i)
    EXPECT_TRUE(Shown(kComplete + "/greyStars/GreyStar" + std::to_string(i)));
  EXPECT_EQ(progress::GameStats::levelStars[7], c.stars);
}

INSTANTIATE_TEST_SUITE_P(TimeLeft, LevelScoreTest,
                         ::testing::Values(ScoreCase{100, 3}, ScoreCase{60, 3},
                                           ScoreCase{59.99f, 2}, ScoreCase{30, 2},
                                           ScoreCase{29.99f, 1}, ScoreCase{0, 1}));

// A save holding the largest 32-bit number of coins: the load brings it to the most coins the
// game counts, and a level end stops there instead of wrapping to a negative balance.
TEST_F(LevelEndTest, CoinsAtTheTopStayThereThroughALevelEnd) {
  // Boot has already run, so the new setting only counts once GetStats is called again.
  scene.settings->SetInt("Coins", INT_MAX);
  gm().GetStats();
  EXPECT_EQ(gm().coins, core::kMaxCount);
  EXPECT_TRUE(scene.log.ContainsError("Coins 2147483647 is outside 0..999999999; using 999999999"));
  checkout::GamePlay& till = PlayLevel(1, 4);
  // 999999999 + 25 would still fit in an int, so this checks the game's own limit. The second
  // level end below checks the int's limit: 999999999 + 2147483647 would overflow.
  Complete(till, 10, 25);
  EXPECT_EQ(gm().coins, core::kMaxCount);
  EXPECT_EQ(scene.settings->GetInt("Coins"), core::kMaxCount);
  // Takings of an int's top stop at the game's top as the bill collects them: still no wrap.
  checkout::GamePlay& again = PlayLevel(1, 5);
  Complete(again, 10, INT_MAX);
  EXPECT_EQ(gm().coins, core::kMaxCount);
}

TEST_F(LevelEndTest, ScoringPaysCoinsReplacesBetterStarsSumsAndSavesAll) {
  // Row 4 starts with three stars and the score of 10 used below earns one. Row 0 is there so that
  // the total covers more than the level just played.
  progress::GameStats::levelStars[4] = 3;
  progress::GameStats::levelStars[0] = 2;
  gm().coins = 40;
  gm().level = 9;
  checkout::GamePlay& till = PlayLevel(1, 4);
  Sound().BGM->SetVolume(0.3f);
  Complete(till, 10, 25);
  EXPECT_EQ(CoinsEarned(), "25");
  EXPECT_EQ(gm().coins, 65);
  EXPECT_EQ(progress::GameStats::levelStars[4], 1) << "a worse replay lowers the stars";
  // The sum is taken after row 4 was replaced: 2 + 1 = 3, not the earlier 2 + 3 = 5.
  EXPECT_EQ(gm().totalStars, 3);
  EXPECT_FLOAT_EQ(Sound().BGM->volume(), 0.15f);
  EXPECT_FALSE(Lightbulb());
  // Saved before any button can be pressed, the bags taken at the start included.
  EXPECT_EQ(scene.settings->GetInt("Coins", -1), 65);
  // The default of -1 makes a key that was never written fail the check.
  EXPECT_EQ(scene.settings->GetInt("TotalStars", -1), 3);
  EXPECT_EQ(scene.settings->GetInt("Bags", -1), gm().bags);
  EXPECT_EQ(progress::GameStats::GetIntArray("LevelStars")[4], 1);
}

TEST_F(LevelEndTest, NoCoinsEarnedShowsZeroAndTheSparklesAndPraiseComeLater) {
  checkout::GamePlay& till = PlayLevel(1, 2);
  int coins = gm().coins;
  Complete(till, 80, 0);
  EXPECT_EQ(CoinsEarned(), "0");
  EXPECT_EQ(gm().coins, coins);
  // This wait and the 0.2 seconds after it bracket the sparkles: not yet shown at about 3.4
  // seconds, shown by about 3.6. Clearing the clips in between drops whatever played earlier.
  StepSeconds(3.4);
  EXPECT_FALSE(Shown(kComplete + "/shimmer"));
  audio.oneShots.clear();
  StepSeconds(0.2);
  EXPECT_TRUE(Shown(kComplete + "/shimmer"));
  EXPECT_TRUE(Shown(kComplete + "/shimmer2"));
  EXPECT_EQ(audio.oneShots, std::vector<std::string>{"shimmer"});
  StepSeconds(1.75);
  // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
  EXPECT_EQ(audio.oneShots, (std::vector<std::string>{"shimmer", "goodjob"}));
}

// Rows count from 0, while each counter is one more than the row of its newest open level: with
// level 5 the newest checkout row is 4, and with levelTwo 63 the newest shopping row is 62.
// Category 1 goes with level, category 2 with levelTwo.
struct UnlockCase {
  int category;
  int row;
  int level, levelTwo;
  int wantLevel, wantLevelTwo;
};
void PrintTo(const UnlockCase& c, std::ostream* os) {
  *os << "category " << c.category << " row " << c.row << ", level " << c.level << ", levelTwo "
      << c.levelTwo;
}

class LevelUnlockTest : public LevelEndTest, public ::testing::WithParamInterface<UnlockCase> {};

TEST_P(LevelUnlockTest, OnlyTheNewestOpenLevelOpensOneMoreOfItsOwnCategory) {
  const UnlockCase& c = GetParam();
  gm().level = c.level;
  gm().levelTwo = c.levelTwo;
  // A shopping level ends on the till too: its checkout half is scored.
  checkout::GamePlay& till = PlayLevel(c.category, c.row);
  Complete(till, 50, 5);
  EXPECT_EQ(gm().level, c.wantLevel);
  EXPECT_EQ(gm().levelTwo, c.wantLevelTwo);
  // A score of 50 lies between 30 and 60, so each case records two stars, whether or not a new
  // level opens.
  EXPECT_EQ(progress::GameStats::levelStars[c.row], 2);
  EXPECT_EQ(scene.settings->GetInt("LevelNumber", -1), c.wantLevel);
  EXPECT_EQ(scene.settings->GetInt("LevelNumberTwo", -1), c.wantLevelTwo);
}

INSTANTIATE_TEST_SUITE_P(Rows, LevelUnlockTest,
                         ::testing::Values(UnlockCase{1, 4, 5, 63, 6, 63},     // newest checkout
                                           UnlockCase{1, 2, 5, 63, 5, 63},     // an older one
                                           UnlockCase{1, 0, 1, 61, 2, 61},     // the very first
                                           UnlockCase{2, 62, 5, 63, 5, 64},    // newest shopping
                                           UnlockCase{2, 60, 5, 63, 5, 63}));  // an older one

struct FlowCase {
  const char* button;
  std::vector<GameState> stack;
  int levelStep;
  const char* music;  // the music afterwards
};
void PrintTo(const FlowCase& c, std::ostream* os) {
  *os << c.button;
}

class LevelCompleteFlowTest : public LevelEndTest,
                              public ::testing::WithParamInterface<FlowCase> {};

TEST_P(LevelCompleteFlowTest, EachWayOutClosesThePopUpAndTheTill) {
  const FlowCase& c = GetParam();
  checkout::GamePlay& till = PlayLevel(1, 5);
  // A handle turns false once its till is destroyed, so it can be tested after the tap, when the
  // plain reference may no longer be used.
  engine::Handle<checkout::GamePlay> old = &till;
  Complete(till, 70, 3);
  Tap(kComplete + "/" + c.button);
  EXPECT_EQ(Stack(), c.stack);
  EXPECT_EQ(gm().CurrentLevel(), 5 + c.levelStep);
  EXPECT_TRUE(Lightbulb());
  EXPECT_TRUE(checkout::OrderController::orderList.empty());
  EXPECT_EQ(Sound().BGM->clip, c.music);
  EXPECT_FALSE(old) << "the finished till is gone; a replay gets a new one";
}

// Each exit removes both LevelComplete and the finished GamePlay, then pushes its destination on
// top. Next and Home therefore leave a second LevelSelection or MainMenu above the first instead
// of going back down to it. Only Next moves the row, from 5 to 6.
INSTANTIATE_TEST_SUITE_P(Buttons, LevelCompleteFlowTest,
                         ::testing::Values(FlowCase{"ReplayButton",
                                                    {GameState::MainMenu, GameState::LevelSelection,
                                                     GameState::GamePlay, GameState::TargetScreen},
                                                    0,
                                                    "gamePlayBGM"},
                                           FlowCase{"NextButton",
                                                    {GameState::MainMenu, GameState::LevelSelection,
                                                     GameState::LevelSelection},
                                                    1,
                                                    "gamePlayBGM"},
                                           FlowCase{"HomeButton",
                                                    {GameState::MainMenu, GameState::LevelSelection,
                                                     GameState::MainMenu},
                                                    0,
                                                    "mainMenuBGM"}));

TEST_F(LevelEndTest, FailedLevelSilencesTheMusicThenATrumpet) {
  PlayLevel(1, 3);
  audio.oneShots.clear();
  Fail();
  EXPECT_FALSE(Lightbulb());
  // Failing stops the music outright, whereas completing a level only lowers its volume.
  EXPECT_FALSE(Sound().BGM->isPlaying());
  EXPECT_TRUE(audio.oneShots.empty());
  StepSeconds(0.1);
  EXPECT_EQ(audio.oneShots, std::vector<std::string>{"trumpet"});
  EXPECT_FALSE(Shown(kFailed + "/NextButton")) << "no skipping a failed level";
}

struct FailedFlowCase {
  const char* button;
  std::vector<GameState> stack;
  const char* music;
};
void PrintTo(const FailedFlowCase& c, std::ostream* os) {
  *os << c.button;
}

class LevelFailedFlowTest : public LevelEndTest,
                            public ::testing::WithParamInterface<FailedFlowCase> {};

// Only the failed screen closes: the till under it goes when the next full screen is pushed.
TEST_P(LevelFailedFlowTest, EachWayOutClosesOnlyThePopUp) {
  const FailedFlowCase& c = GetParam();
  checkout::GamePlay& till = PlayLevel(1, 3);
  engine::Handle<checkout::GamePlay> old = &till;
  Fail();
  Tap(kFailed + "/" + c.button);
  EXPECT_EQ(Stack(), c.stack);
  EXPECT_TRUE(Lightbulb());
  EXPECT_TRUE(checkout::OrderController::orderList.empty());
  EXPECT_EQ(Sound().BGM->clip, c.music);
  // The old GamePlay entry is still in the expected stack although its till is destroyed: the
  // stack lists states, not live screens.
  EXPECT_FALSE(old);
  EXPECT_EQ(gm().CurrentLevel(), 3);
}

// Replay shows GamePlay twice: the lower entry is the failed till's, the upper one belongs to the
// new attempt. After a completed level there is only one, because that exit removes the old entry
// too.
INSTANTIATE_TEST_SUITE_P(
    Buttons, LevelFailedFlowTest,
    ::testing::Values(FailedFlowCase{"ReplayButton",
                                     {GameState::MainMenu, GameState::LevelSelection,
                                      GameState::GamePlay, GameState::GamePlay,
                                      GameState::TargetScreen},
                                     "gamePlayBGM"},
                      FailedFlowCase{"HomeButton",
                                     {GameState::MainMenu, GameState::LevelSelection,
                                      GameState::GamePlay, GameState::MainMenu},
                                     "mainMenuBGM"}));

}  // namespace
}  // namespace testing_game
