// The player robot plays whole levels through taps and drags only, from the consent screen
// on; what the level end saves must follow the rules of scoring.
#include "game_fixture.h"
#include "robot/player_robot.h"

namespace {

class RobotLevels : public testing_game::GameFixture {
 protected:
  // Runs the robot until it finishes or `seconds` of frames have passed.
  bool Play(robot::PlayerRobot& bot, double seconds) {
    for (int f = 0; f < seconds * 60 && !bot.Finished(); ++f)
      scene.Frame(1.0f / 60, bot.Step(scene));
    return bot.Finished();
  }
};

TEST_F(RobotLevels, CompletesTheFirstTenTillLevelsAndSavesTheirProgress) {
  Boot();
  robot::RobotOptions options;
  options.firstLevel = 1;
  options.lastLevel = 10;
  robot::PlayerRobot bot(options);
  ASSERT_TRUE(Play(bot, 3600)) << bot.LastAction() << " in "
                               << core::GameStateName(gm().CurrentState());
  EXPECT_TRUE(bot.Succeeded()) << bot.Failure();
  EXPECT_EQ(bot.LevelsCompleted(), 10);
  EXPECT_EQ(gm().level, 11);
  EXPECT_EQ(gm().levelTwo, 61) << "the shop's levels stay as they were";
  // Played quickly: every customer served with most of the time left, so three stars each.
  std::vector<int> saved = progress::GameStats::GetIntArray(progress::kLevelStarsKey);
  ASSERT_EQ(saved.size(), 120u);
  for (int row = 0; row < 120; ++row) EXPECT_EQ(saved[row], row < 10 ? 3 : 0) << row;
  EXPECT_EQ(scene.settings->GetInt("LevelNumber"), 11);
  EXPECT_EQ(scene.settings->GetInt("TotalStars"), 30);
  // The coins saved are the ones in play, and the till paid more than the bags cost.
  EXPECT_EQ(scene.settings->GetInt("Coins"), gm().coins);
  EXPECT_GT(gm().coins, 50);
}

TEST_F(RobotLevels, PlaysTheFirstFiveTillLevelsWithTapsOnly) {
  Boot();
  robot::RobotOptions options;
  options.firstLevel = 1;
  options.lastLevel = 5;
  options.tapsOnly = true;
  robot::PlayerRobot bot(options);
  ASSERT_TRUE(Play(bot, 1800)) << bot.LastAction() << " in "
                               << core::GameStateName(gm().CurrentState());
  EXPECT_TRUE(bot.Succeeded()) << bot.Failure();
  EXPECT_EQ(bot.LevelsCompleted(), 5);
  EXPECT_EQ(bot.Drags(), 0) << "not one drag: items, payments and receipts all went by taps";
  EXPECT_EQ(gm().level, 6);
  std::vector<int> saved = progress::GameStats::GetIntArray(progress::kLevelStarsKey);
  ASSERT_EQ(saved.size(), 120u);
  for (int row = 0; row < 5; ++row) EXPECT_EQ(saved[row], 3) << row;
}

TEST_F(RobotLevels, WaitingOutTheTimerFailsTheLevel) {
  Boot();
  robot::RobotOptions options;
  options.timeShare = 1.5f;
  robot::PlayerRobot bot(options);
  ASSERT_TRUE(Play(bot, 900)) << bot.LastAction();
  EXPECT_FALSE(bot.Succeeded());
  EXPECT_EQ(bot.LevelsFailed(), 1);
  EXPECT_EQ(gm().CurrentState(), core::GameState::LevelFailed);
  EXPECT_EQ(gm().level, 1);
}

}  // namespace
