// The player robot plays the first shopping levels through taps and drags only, from the
// consent screen on: the shop half, then the till half ringing up what was picked, in the
// order it was picked; what the level end saves must follow the rules of scoring.
#include <vector>

#include "checkout/game_play.h"
#include "checkout/order_controller.h"
#include "game_fixture.h"
#include "robot/player_robot.h"

namespace {

using checkout::OrderController;
using core::GameState;

class RobotShopping : public testing_game::GameFixture {
 protected:
  void TearDown() override {
    OrderController::orderList.clear();
    GameFixture::TearDown();
  }

  // The item on the belt now, or -1: the till shows one at a time.
  // The live till's belt, or none.
  OrderController* Belt() {
    engine::GameObject* till = menus().LiveScreen(GameState::GamePlay);
    return till != nullptr ? till->GetComponent<checkout::GamePlay>()->Orders() : nullptr;
  }
  // How far the live till has rung up the shop's picks; 0 with no till.
  int RungUp() {
    OrderController* belt = Belt();
    return belt != nullptr ? belt->orderNo : 0;
  }
  int OnTheBelt() {
    OrderController* belt = Belt();
    if (belt == nullptr) return -1;
    for (int i = 0; i < belt->gameObject().ChildCount(); ++i)
      if (belt->gameObject().Child(i)->activeSelf()) return i;
    return -1;
  }
};

TEST_F(RobotShopping, CompletesTheFirstFiveShoppingLevelsBothHalvesAndSavesTheirProgress) {
  Boot();
  robot::RobotOptions options;
  options.category = 2;
  options.firstLevel = 1;
  options.lastLevel = 5;
  robot::PlayerRobot bot(options);

  // Per level: what the shop handed to the till, and what the till put on the belt.
  std::vector<std::vector<int>> picked(5), rungUp(5);
  std::vector<bool> endedClean(5, false);
  int billsPaid = 0, bagsBought = 0, rungTo = 0;
  int bags = gm().bags;
  const int coinsAtStart = gm().coins;
  GameState before = gm().CurrentState();
  for (int f = 0; f < 1500 * 60 && !bot.Finished(); ++f) {
    scene.Frame(1.0f / 60, bot.Step(scene));
    const int level = gm().CurrentLevel() - 60;
    if (level < 0 || level >= 5) continue;
    const GameState now = gm().CurrentState();
    if (now == GameState::GamePlay && before == GameState::Shopping) {
      picked[level] = OrderController::orderList;
      rungTo = 0;
    }
    // Each item the till takes from the list comes onto the belt in the same moment.
    if (now == GameState::GamePlay && RungUp() > rungTo) {
      rungTo = RungUp();
      rungUp[level].push_back(OnTheBelt());
    }
    if (now == GameState::LevelComplete && before != GameState::LevelComplete) {
      endedClean[level] = Belt() != nullptr && RungUp() == 0 && OrderController::orderList.empty();
      billsPaid +=
          menus().LiveScreen(GameState::GamePlay)->GetComponent<checkout::GamePlay>()->Takings();
    }
    if (gm().bags > bags) bagsBought += gm().bags - bags;
    bags = gm().bags;
    before = now;
  }
  ASSERT_TRUE(bot.Finished()) << bot.LastAction() << " in "
                              << core::GameStateName(gm().CurrentState());
  EXPECT_TRUE(bot.Succeeded()) << bot.Failure();
  EXPECT_EQ(bot.LevelsCompleted(), 5);

  const std::vector<int> items{1, 1, 4, 4, 4};  // customers x items of rows 60 to 64
  for (int level = 0; level < 5; ++level) {
    EXPECT_EQ(picked[level].size(), static_cast<std::size_t>(items[level])) << level;
    EXPECT_EQ(rungUp[level], picked[level]) << level;
    EXPECT_TRUE(endedClean[level]) << level;
    // Played quickly: every customer served with most of the time left.
    EXPECT_EQ(progress::GameStats::levelStars[60 + level], 3) << level;
  }
  EXPECT_EQ(gm().levelTwo, 66);
  EXPECT_EQ(scene.settings->GetInt("LevelNumberTwo"), 66);
  EXPECT_EQ(scene.settings->GetInt("TotalStars"), 15);
  // Every bill went into the saved coins; the bags the robot bought cost 2 coins each.
  EXPECT_GT(billsPaid, 0);
  EXPECT_EQ(scene.settings->GetInt("Coins"), coinsAtStart + billsPaid - 2 * bagsBought);
  EXPECT_EQ(scene.settings->GetInt("Bags"), gm().bags);
}

}  // namespace
