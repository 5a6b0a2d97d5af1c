// The robot earns coins at the till and spends them as a child would: a repair on the level
// where the till breaks, and the two machines from the store, which then change how it plays.
#include "game_fixture.h"
#include "robot/player_robot.h"

namespace {

class RobotEconomy : public testing_game::GameFixture {
 protected:
  // A player who has come this far: `unlocked` levels open, these coins, consent given.
  void Progress(int unlocked, int coins, int cardReader = 0) {
    scene.settings->SetInt("ConsentValue", 2);
    scene.settings->SetInt("GDRPEnable", 1);
    scene.settings->SetInt("LevelNumber", unlocked);
    scene.settings->SetInt("Coins", coins);
    scene.settings->SetInt("Bags", 60);
    scene.settings->SetInt("CardReader", cardReader);
  }
  bool Play(robot::PlayerRobot& bot, double seconds) {
    for (int f = 0; f < seconds * 60 && !bot.Finished(); ++f)
      scene.Frame(1.0f / 60, bot.Step(scene));
    return bot.Finished();
  }
};

TEST_F(RobotEconomy, RepairsTheBrokenTillOnLevelFifteen) {
  Progress(15, 600);
  Boot();
  robot::RobotOptions options;
  options.firstLevel = options.lastLevel = 15;
  robot::PlayerRobot bot(options);
  ASSERT_TRUE(Play(bot, 900)) << bot.LastAction();
  EXPECT_TRUE(bot.Succeeded()) << bot.Failure();
  EXPECT_EQ(bot.Repairs(), 1);
  EXPECT_EQ(gm().brokenMachine, 1);
  EXPECT_EQ(scene.settings->GetInt("BrokenMachine"), 1);
  EXPECT_GT(gm().coins, 100);  // 600 - 500 + the level's takings
}

TEST_F(RobotEconomy, EarnsTheCardReaderThenIsPaidByCard) {
  Progress(22, 1900);
  Boot();
  robot::RobotOptions options;
  options.firstLevel = 19;
  options.lastLevel = 22;
  options.storeMachines = {3};
  robot::PlayerRobot bot(options);
  bool done = Play(bot, 1800);
  ASSERT_TRUE(done) << bot.LastAction();
  EXPECT_TRUE(bot.Succeeded()) << bot.Failure();
  EXPECT_EQ(gm().cardReader, 1);
  EXPECT_EQ(scene.settings->GetInt("CardReader"), 1);
  EXPECT_GT(bot.CardPayments(), 0);
}

TEST_F(RobotEconomy, BuysTheBarcodeReaderAndPricesByScanning) {
  Progress(42, 5950, 1);
  scene.settings->SetInt("BrokenMachine2", 1);
  Boot();
  robot::RobotOptions options;
  options.firstLevel = 40;
  options.lastLevel = 42;
  options.storeMachines = {4};
  robot::PlayerRobot bot(options);
  ASSERT_TRUE(Play(bot, 1800)) << bot.LastAction();
  EXPECT_TRUE(bot.Succeeded()) << bot.Failure();
  EXPECT_EQ(gm().barcodeReader, 1);
  EXPECT_GT(bot.Scans(), 0);
}

}  // namespace
