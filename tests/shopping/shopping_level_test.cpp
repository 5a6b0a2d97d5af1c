// The shopping half of a level: customers one after another, each leaving 1.5 s after the last
// wanted item was tapped; after the last one the till takes over with what was picked. A
// customer whose time runs out can be saved with a power-up from the save-me pop-up.
#include <string>
#include <vector>

#include "checkout/game_play.h"
#include "shopping_fixture.h"

namespace testing_game {
namespace {

using checkout::OrderController;

// Three customers who want three items each, 48 s each.
constexpr int kThreeByThree = 83;

class ShopLevelTest : public ShopFixture {
 protected:
  // Taps every wanted item of the customer at the counter, in the list's order.
  void TakeAll() {
    for (int item : List().Wanted()) TapItem(item);
  }
  std::string CustomerCount() { return Shop()->uiCustomerCountText->text; }
};

TEST_F(ShopLevelTest, CustomersComeOneByOneAndTheTillTakesOverAfterTheLast) {
  StartLevel(kThreeByThree);
  std::vector<std::string> shown{CustomerCount()};
  // The count the last customer leaves behind, read in the same moment as the customer goes:
  // the push of the till closes the shop screen (its handles read none from then on, while
  // the label itself lasts to the end of the frame).
  auto& lastWayOut = Customer(2).GetComponents<motion::MoveTween>()[1]->onComplete;
  engine::Text* count = Shop()->uiCustomerCountText.get();
  lastWayOut.push_back(engine::Action::Free([&shown, count] { shown.push_back(count->text); }));

  std::vector<int> picked;
  for (int c = 0; c < 3; ++c) {
    WaitForCustomer();
    ASSERT_EQ(Shop()->CustomerNumber(), c);
    EXPECT_TRUE(Customer(c).activeSelf());
    picked.insert(picked.end(), List().Wanted().begin(), List().Wanted().end());
    TakeAll();
    if (c == 2) break;
    for (int f = 0; f < 6 * 60 && Customer(c).activeSelf(); ++f) Step();
    ASSERT_FALSE(Customer(c).activeSelf()) << c;
    shown.push_back(CustomerCount());
    EXPECT_EQ(Stack().back(), GameState::Shopping);
  }
  for (int f = 0; f < 6 * 60 && Stack().back() != GameState::GamePlay; ++f) Step();

  EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1", "0"}));
  EXPECT_EQ(Stack(), (std::vector<GameState>{GameState::MainMenu, GameState::LevelSelection,
                                             GameState::Shopping, GameState::GamePlay}));
  Step(2);
  EXPECT_EQ(menus().LiveScreen(GameState::Shopping), nullptr);
  EXPECT_EQ(OrderController::orderList, picked);

  // The till starts by itself and puts the first pick on the belt first.
  engine::GameObject* till = menus().LiveScreen(GameState::GamePlay);
  ASSERT_NE(till, nullptr);
  OrderController* belt = till->GetComponent<checkout::GamePlay>()->orderControllers[0].get();
  EXPECT_EQ(OrderController::Current(), belt);
  for (int f = 0; f < 6 * 60 && belt->orderNo == 0; ++f) Step();
  ASSERT_EQ(belt->orderNo, 1);
  EXPECT_TRUE(belt->gameObject().Child(picked[0])->activeSelf());
}

TEST_F(ShopLevelTest, TheCustomerLeavesOneAndAHalfSecondsAfterTheLastTapLandedOrNot) {
  StartLevel(kThreeByThree);
  WaitForCustomer();
  const std::vector<int> wanted = List().Wanted();
  SetFlight(wanted[2], 5);  // the last copy is still on its way when the customer goes
  TakeAll();
  StepSeconds(1.4);
  EXPECT_FALSE(Leaving(0));
  EXPECT_TRUE(TimerRunning());
  EXPECT_EQ(Shop()->timeTaken, 0);

  StepSeconds(0.15);
  EXPECT_TRUE(Leaving(0));
  EXPECT_FALSE(TimerRunning());
  EXPECT_EQ(InCart(0, 2), nullptr);
  // Almost all the time was left: close to a third of 100 for the first of three.
  EXPECT_NEAR(Shop()->timeTaken, 100.0f / 3, 3);
}

TEST_F(ShopLevelTest, ATimeOutIsSavedWithACandyFromTheSaveMePopup) {
  StartLevel(kThreeByThree);
  WaitForCustomer();
  gm().candies = 1;
  // 48 ticks of 1 s after the first half second; one more when rounding leaves a rest.
  for (int f = 0; f < 51 * 60 && Stack().back() != GameState::SaveMePopup; ++f) Step();
  ASSERT_EQ(Stack().back(), GameState::SaveMePopup);
  EXPECT_FALSE(TimerRunning());
  EXPECT_EQ(Shop()->timerBar->fillAmount(), 0);

  Step(2);
  Tap("Canvas/SaveMe/CandyButton");
  EXPECT_EQ(Stack().back(), GameState::Shopping);
  EXPECT_TRUE(TimerRunning());
  EXPECT_FLOAT_EQ(Shop()->timerBar->fillAmount(), 0.5f);
  EXPECT_EQ(gm().candies, 0);
  EXPECT_EQ(Shop()->uiCandyCountText->text, "0");

  // The same customer goes on shopping.
  TakeAll();
  StepSeconds(1.6);
  EXPECT_TRUE(Leaving(0));
}

}  // namespace
}  // namespace testing_game
