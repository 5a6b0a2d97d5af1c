// The player robot plays whole levels through taps and drags only, from the consent screen
// on; what the level end saves must follow the rules of scoring.
#include "game_fixture.h"
#include "robot/player_robot.h"

namespace {

class RobotLevels : public testing_game::GameFixture {
 protected:
  // Runs the robot until it finishes or `seconds` of frames have passed.
  bool Play(robot::PlayerRobot& bot, double seconds) {
    for (int f = 0; f < seconds * 60 && !bot.Finished(); ++f) scene.Frame(1.0f / 60, bot.Step(scene));
    return bot.Finished();
  }
};

TEST_F(RobotLevels, CompletesTheFirstTillLevelsAndSavesTheirProgress) {
  Boot();
  robot::RobotOptions options;
  options.firstLevel = 1;
  options.lastLevel = 3;
  robot::PlayerRobot bot(options);
  ASSERT_TRUE(Play(bot, 900)) << bot.LastAction() << " in " << core::GameStateName(gm().currentState);
  EXPECT_TRUE(bot.Succeeded()) << bot.Failure();
  EXPECT_EQ(bot.LevelsCompleted(), 3);
  EXPECT_EQ(gm().level, 4);
  // Played quickly: every customer served with most of the time left.
  for (int row = 0; row < 3; ++row) EXPECT_EQ(progress::GameStats::levelStars[row], 3) << row;
  EXPECT_EQ(scene.settings->GetInt("LevelNumber"), 4);
  EXPECT_EQ(scene.settings->GetInt("TotalStars"), 9);
}

TEST_F(RobotLevels, WaitingOutTheTimerFailsTheLevel) {
  Boot();
  robot::RobotOptions options;
  options.timeShare = 1.5f;
  robot::PlayerRobot bot(options);
  ASSERT_TRUE(Play(bot, 900)) << bot.LastAction();
  EXPECT_FALSE(bot.Succeeded());
  EXPECT_EQ(bot.LevelsFailed(), 1);
  EXPECT_EQ(gm().currentState, core::GameState::LevelFailed);
  EXPECT_EQ(gm().level, 1);
}

}  // namespace
