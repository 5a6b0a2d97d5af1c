// The till screen as the controller of a level: its set-up from the level table, the customer
// timer with its alarm and power-ups, the time score, the bag and the total key, the machines
// the player owns, and the accessor that other parts use to find it.
#include <cmath>
#include <string>
#include <vector>

#include "checkout/calculator.h"
#include "checkout_fixture_play.h"
#include "engine/ui/button.h"
#include "progress/game_stats.h"
#include "scene/till/layout.h"

namespace testing_game {
namespace {

using core::GameState;

class GamePlayTest : public TillFixture {};

TEST_F(GamePlayTest, InstanceIsNoneWithoutATillAndTheLiveScreenWhileItShows) {
  Boot();
  EXPECT_EQ(checkout::GamePlay::Instance(), nullptr);
  EXPECT_EQ(checkout::Customer::Instance(), nullptr);
  gm().ChooseCategory(1);
  menus().PushMenu(GameState::GamePlay);
  Step(2);
  checkout::GamePlay* play = checkout::GamePlay::Instance();
  ASSERT_NE(play, nullptr);
  EXPECT_EQ(&play->gameObject(), menus().LiveScreen(GameState::GamePlay));
  ASSERT_NE(checkout::Customer::Instance(), nullptr);
  // Leaving the till destroys its copy; the cached screen must read as none, not dangle.
  menus().PushMenu(GameState::MainMenu);
  Step(2);
  EXPECT_EQ(checkout::GamePlay::Instance(), nullptr);
  EXPECT_EQ(checkout::Customer::Instance(), nullptr);
}

struct StartCase {
  int row;
  int category;
  int tutorial;
};

class GamePlayStartTest : public TillFixture, public ::testing::WithParamInterface<StartCase> {};

TEST_P(GamePlayStartTest, ReadsItsRowAndSetsTheTillUp) {
  const StartCase c = GetParam();
  checkout::GamePlay& gp = StartLevel(c.row, c.category);
  EXPECT_EQ(gp.LevelRow(), c.row);
  EXPECT_EQ(gp.Tutorial(), c.tutorial == 1);
  const progress::Level& want = gm().Levels().rows.at(c.row);
  EXPECT_EQ(gp.levelRules.row, c.row);
  EXPECT_EQ(gp.levelRules.items, want.items);
  EXPECT_EQ(gp.levelRules.waitTime, want.waitTime);
  EXPECT_EQ(gp.levelRules.priceLow, want.priceLow);
  EXPECT_EQ(gp.levelRules.priceHigh, want.priceHigh);
  EXPECT_EQ(gp.CustomersLeft(), want.customers);
  EXPECT_EQ(gp.LevelCustomers(), gp.CustomersLeft());
  EXPECT_TRUE(Shown(gp.background[0]));
  EXPECT_EQ(checkout::OrderController::Current(), gp.orderControllers[0].get());
  EXPECT_TRUE(gp.orderControllers[0]->gameObject().activeInHierarchy());
  EXPECT_EQ(gp.uiCustomerCountText->text, std::to_string(gp.CustomersLeft()));
  // The till half of a shopping level starts by itself; a till level waits for Play.
  StepSeconds(1.1);
  EXPECT_EQ(queue().gameObject().Child(0)->activeSelf(), c.category == 2);
}

INSTANTIATE_TEST_SUITE_P(Rows, GamePlayStartTest,
                         ::testing::Values(StartCase{3, 1, 1}, StartCase{6, 1, 0},
                                           StartCase{59, 1, 0}, StartCase{62, 2, 1},
                                           StartCase{65, 2, 0}));

struct TimerCase {
  int customerTime;
  int alarmTick;
  double timeUp;  // seconds after StartTimer
};

class TimerTest : public TillFixture, public ::testing::WithParamInterface<TimerCase> {};

TEST_P(TimerTest, TicksAThirtyTwoBitBarDownToTheSaveMePopup) {
  const TimerCase c = GetParam();
  checkout::GamePlay& gp = StartLevel(8);
  gm().candies = 1;
  gm().icecreams = 0;
  gp.levelRules.waitTime = c.customerTime;
  gp.StartTimer();
  EXPECT_TRUE(Shown(gp.timer));
  EXPECT_FLOAT_EQ(Fill(), 1);

  StepSeconds(0.5 + c.alarmTick - 1 + 0.05);
  EXPECT_NE(LoopClip(), "clock");
  EXPECT_FALSE(Pulsing(gp.candyButton));
  StepSeconds(1);
  EXPECT_LT(Fill(), 0.3f);
  EXPECT_EQ(LoopClip(), "clock");
  EXPECT_TRUE(Pulsing(gp.candyButton));
  EXPECT_FALSE(Pulsing(gp.icecreamButton));  // none in stock

  StepSeconds(c.timeUp - (0.5 + c.alarmTick + 0.05) - 0.1);
  EXPECT_TRUE(Shown(gp.timer));
  EXPECT_GT(Fill(), 0);
  EXPECT_EQ(gp.RunningRoutines("Timer"), 1);
  StepSeconds(0.15);
  EXPECT_EQ(Fill(), 0);
  EXPECT_FALSE(Shown(gp.timer));
  EXPECT_EQ(gp.RunningRoutines("Timer"), 0);
  EXPECT_EQ(Stack().back(), GameState::SaveMePopup);
}

// With 10 ticks the alarm comes at the 7th (0.29999992) and the bar is empty at the 10th; with 5
// the five ticks leave a rest of about 0.00000003, so time is up only at the 6th.
INSTANTIATE_TEST_SUITE_P(CustomerTimes, TimerTest,
                         ::testing::Values(TimerCase{10, 7, 10.5}, TimerCase{5, 4, 6.5}));

TEST_F(GamePlayTest, TheAlarmSoundsOncePerRunEvenAfterAPowerUp) {
  checkout::GamePlay& gp = StartLevel(8);
  gm().candies = 2;
  gm().icecreams = 2;
  gp.levelRules.waitTime = 10;
  gp.StartTimer();
  StepSeconds(7.55);  // the alarm: fill 0.3 less a rounding
  ASSERT_EQ(LoopClip(), "clock");
  ASSERT_TRUE(Pulsing(gp.icecreamButton));
  gp.Candy();
  EXPECT_NEAR(Fill(), 0.8f, 1e-6);
  EXPECT_NE(LoopClip(), "clock");
  EXPECT_FALSE(Pulsing(gp.icecreamButton));  // a power-up stops the other one's highlight
  StepSeconds(6);                            // below 0.3 again
  ASSERT_LT(Fill(), 0.3f);
  EXPECT_NE(LoopClip(), "clock");
  EXPECT_FALSE(Pulsing(gp.icecreamButton));
}

struct PowerUpCase {
  bool icecream;
  float before;
  float after;
};

TEST_F(GamePlayTest, PowerUpsRefillTheBarAndSparkle) {
  checkout::GamePlay& gp = StartLevel(8);
  gm().candies = 3;
  gm().icecreams = 3;
  gp.StartTimer();
  for (PowerUpCase c : {PowerUpCase{false, 0.2f, 0.7f}, PowerUpCase{false, 0.6f, 1.0f},
                        PowerUpCase{true, 0.2f, 1.0f}, PowerUpCase{true, 0.0f, 1.0f}}) {
    SCOPED_TRACE(std::string(c.icecream ? "ice cream at " : "candy at ") +
                 std::to_string(c.before));
    const int candies = gm().candies;
    const int icecreams = gm().icecreams;
    gp.timerBar->SetFillAmount(c.before);
    c.icecream ? gp.Icecream() : gp.Candy();
    EXPECT_FLOAT_EQ(Fill(), c.after);
    EXPECT_EQ(gm().candies, candies - (c.icecream ? 0 : 1));
    EXPECT_EQ(gm().icecreams, icecreams - (c.icecream ? 1 : 0));
    EXPECT_EQ(c.icecream ? gp.uiIcecreamCountText->text : gp.uiCandyCountText->text,
              std::to_string(c.icecream ? gm().icecreams : gm().candies));
    EXPECT_TRUE(Shown(gp.starBurst));
    StepSeconds(0.8);
    EXPECT_FALSE(Shown(gp.starBurst));
  }
}

TEST_F(GamePlayTest, PowerUpsDoNothingWithoutStockOrWithTheTimerHidden) {
  checkout::GamePlay& gp = StartLevel(8);
  gm().candies = 0;
  gm().icecreams = 1;
  gp.StartTimer();
  gp.timerBar->SetFillAmount(0.2f);
  gp.Candy();
  EXPECT_FLOAT_EQ(Fill(), 0.2f);
  EXPECT_FALSE(Shown(gp.starBurst));
  gp.StopTimer();
  gp.Icecream();
  EXPECT_FLOAT_EQ(Fill(), 0.2f);
  EXPECT_EQ(gm().icecreams, 1);
}

TEST_F(GamePlayTest, StopTimerScoresTheAverageShareOfTimeLeft) {
  checkout::GamePlay& gp = StartLevel(8);
  progress::Level threeCustomers = gp.levelRules;
  threeCustomers.customers = 3;
  gp.TakeRules(threeCustomers);
  for (float left : {0.8f, 0.5f, 0.2f}) {
    gp.StartTimer();
    gp.timerBar->SetFillAmount(left);
    gp.StopTimer();
    EXPECT_FALSE(Shown(gp.timer));
    EXPECT_EQ(gp.RunningRoutines("Timer"), 0);
  }
  EXPECT_FLOAT_EQ(gp.timeTaken, 50);
}

TEST_F(GamePlayTest, TheBagComesOutOnTheFirstPriceAndTheTotalKeyTakesThePayment) {
  checkout::GamePlay& gp = StartLevel(8);
  gp.OrderMoveable();
  StepSeconds(1);
  engine::GameObject& bag = *gp.shopingBag;
  EXPECT_EQ(bag.localPosition.x, scene::till::layout::kBagOut.x);
  EXPECT_TRUE(Pulsing(gp.shopingBag));
  // A second accepted price leaves the bag where it is: it does not slide in again.
  gp.OrderMoveable();
  Step();
  EXPECT_EQ(bag.localPosition.x, scene::till::layout::kBagOut.x);

  gp.totalButton->GetComponent<engine::Button>()->SetEnabled(true);
  gp.addButton->GetComponent<engine::Button>()->SetEnabled(true);
  gp.ReceiveMoney();
  EXPECT_FALSE(gp.BagOut());
  EXPECT_FALSE(gp.totalButton->GetComponent<engine::Button>()->enabled());
  EXPECT_FALSE(gp.addButton->GetComponent<engine::Button>()->enabled());
  EXPECT_TRUE(Logged("show wallet"));
  StepSeconds(1.9);
  EXPECT_EQ(bag.localPosition.x, scene::till::layout::kBagAway.x);
  EXPECT_FALSE(Shown(gp.cashMachineOpen));
  StepSeconds(0.2);  // 2 s after the tap the drawer opens
  EXPECT_TRUE(Shown(gp.cashMachineOpen));
  EXPECT_TRUE(Pulsing(gp.cashMachineOpen));
}

TEST_F(GamePlayTest, OwnedBarcodeReaderSwitchesTheNumberKeysOff) {
  checkout::GamePlay& gp = StartLevel(45, 1, [this] { gm().barcodeReader = 1; });
  ASSERT_GE(gp.completeSetOfCalculatorButton.size(), 14u);
  for (std::size_t k = 0; k < 12; ++k)
    EXPECT_FALSE(gp.completeSetOfCalculatorButton[k]->enabled()) << "key " << k;
  EXPECT_TRUE(Shown(gp.barcodeReader));
  EXPECT_FALSE(Shown(gp.scannerLock));

  gp.calculator->SetActive(true);
  Step();
  Tap(gp.calculator->Path() + "/Key7");
  EXPECT_NE(gp.calculator->GetComponent<checkout::Calculator>()->POSMachineText->text, "7");

  // The card reader is not owned: its lock stays, its padlock wiggles at the touch, and it
  // asks to unlock it.
  EXPECT_FALSE(Shown(gp.cardMachine));
  engine::GameObject& padlock = *gp.cardLock->Find("Lock");
  Tap(Path(gp.cardLock));
  EXPECT_GT(std::abs(padlock.localEuler.z), 1.0f);
  EXPECT_EQ(core::SoundManager::Instance()->oneshot->lastOneShot(), "bonk");
  Step();
  EXPECT_EQ(Stack().back(), GameState::CardLock);
  StepSeconds(0.5);  // play stands still under the pop-up; the wiggle still comes to rest
  EXPECT_EQ(padlock.localEuler.z, 0.0f);
}

TEST_F(GamePlayTest, PauseFreezesPlayOverThePauseScreen) {
  checkout::GamePlay& gp = StartLevel(8);
  Tap(gp.gameObject().Path() + "/HUD/PauseButton");
  EXPECT_EQ(Stack().back(), GameState::Pause);
  EXPECT_EQ(scene.timeScale(), 0);
}

}  // namespace
}  // namespace testing_game
