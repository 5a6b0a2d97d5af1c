// The customer queue: customers come one after another, stand at the counter, pay with the
// one piece that suits their bill, and when the last has left the level is complete; on the
// breakdown levels each arrival asks for the machine to be repaired.
#include <string>
#include <vector>

#include "checkout_fixture_play.h"
#include "engine/animation.h"
#include "engine/ui/button.h"

namespace testing_game {
namespace {

using core::GameState;

class CustomerTest : public TillFixture {
 protected:
  engine::GameObject& Figure(int c) { return *queue().gameObject().Child(c); }
  engine::Animation& Walker(int c) { return *queue().customers[c]; }
  engine::GameObject& Wallet(int c) { return *queue().wallet[c]; }
  // The piece that has come out of the wallet's pocket, or -1 when none has.
  int OfferedPiece(int c) {
    engine::GameObject& pocket = *Wallet(c).Child(0);
    for (const auto& child : Wallet(c).children())
      if (child.get() != &pocket && child->name != "Front") {
        for (int p = 0; p < 6; ++p)
          if (child->name == kPieceNames[p]) return p;
      }
    return -1;
  }
  static constexpr const char* kPieceNames[6] = {"Spare", "BigNote",   "Note",
                                                 "Coin",  "SmallCoin", "Card"};
};

TEST_F(CustomerTest, TheFirstCustomerComesASecondAfterPlayAndStopsAtTheCounter) {
  checkout::GamePlay& gp = StartLevel(8);
  gp.Play();
  StepSeconds(0.95);
  EXPECT_FALSE(Figure(0).activeSelf());
  StepSeconds(0.1);
  EXPECT_TRUE(Figure(0).activeSelf());
  EXPECT_EQ(Walker(0).CurrentClip(), "Walk");
  EXPECT_EQ(LoopClip(), "footstep");
  EXPECT_EQ(queue().ItemsLeft(), gp.levelRules.items);
  EXPECT_FALSE(Shown(gp.timer));

  StepSeconds(2.5);  // the walk to the counter ends
  EXPECT_EQ(Walker(0).CurrentClip(), "Idle");
  EXPECT_EQ(Walker(0).gameObject().localEuler.y, 180);  // facing the player
  EXPECT_NE(LoopClip(), "footstep");
  EXPECT_TRUE(Shown(gp.timer));
  ASSERT_NE(ItemOnBelt(), nullptr);
  EXPECT_TRUE(Logged("order"));
  EXPECT_EQ(Stack().back(), GameState::GamePlay);
}

TEST_F(CustomerTest, ACustomerWithEveryItemBaggedMayTotal) {
  checkout::GamePlay& gp = StartLevel(3);  // a tutorial level
  gp.tutNumbers->SetActive(true);
  queue().OrderComplete();
  EXPECT_TRUE(gp.totalButton->GetComponent<engine::Button>()->enabled());
  EXPECT_TRUE(Pulsing(gp.totalButton));
  EXPECT_TRUE(Shown(gp.tutTotal));
  EXPECT_FALSE(Shown(gp.tutNumbers));
}

struct PieceCase {
  int bill;
  bool card;
  int moneyOnMachine;
  int piece;  // -1: none
};

class PieceTest : public CustomerTest, public ::testing::WithParamInterface<PieceCase> {};

TEST_P(PieceTest, TheWalletOffersThePieceThatSuitsTheBill) {
  const PieceCase c = GetParam();
  checkout::GamePlay& gp = StartLevel(8, 1, [&] { gm().cardReader = c.card ? 1 : 0; });
  gp.moneyOnMachineINT = c.moneyOnMachine;
  gp.AddToBill(5);
  gp.CollectBill();  // takings of 5 so far
  gp.AddToBill(c.bill);
  queue().ShowWallet();
  EXPECT_TRUE(Wallet(0).activeSelf());
  StepSeconds(1.4);
  EXPECT_EQ(OfferedPiece(0), -1);  // still in the pocket for its first move
  EXPECT_EQ(gp.Bill(), c.bill);
  StepSeconds(0.2);
  EXPECT_EQ(OfferedPiece(0), c.piece);
  EXPECT_EQ(queue().PiecesLeft(), c.piece < 0 ? 0 : 1);
  // The bill counts towards the level's coins whether or not it can be paid.
  EXPECT_EQ(gp.Takings(), 5 + c.bill);
  EXPECT_EQ(gp.Bill(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Bills, PieceTest,
    ::testing::Values(PieceCase{10, false, 1000, 4}, PieceCase{11, false, 1000, 3},
                      PieceCase{30, false, 1000, 3}, PieceCase{31, false, 1000, 2},
                      PieceCase{50, false, 1000, 2}, PieceCase{51, false, 1000, 1},
                      PieceCase{51, false, 50, -1}, PieceCase{1, true, 1000, 5},
                      PieceCase{51, true, 50, 5}));

TEST_F(CustomerTest, BillsAddUpToTheLevelsCoins) {
  checkout::GamePlay& gp = StartLevel(8);
  int c = 0;
  for (int bill : {12, 30, 7}) {
    queue().Serve(c++, queue().ItemsLeft());
    gp.AddToBill(bill);
    queue().ShowWallet();
    StepSeconds(1.6);
    EXPECT_EQ(gp.Bill(), 0);
  }
  EXPECT_EQ(gp.Takings(), 49);
}

TEST_F(CustomerTest, TheNextCustomerComesAtOnceAndTheLastEndsTheLevel) {
  checkout::GamePlay& gp = StartLevel(8);
  ASSERT_EQ(gp.CustomersLeft(), 2);
  gp.Play();
  StepSeconds(4);
  checkout::OrderController::orderList = {3, 4};
  gp.Orders()->orderNo = 2;
  gp.calculator->SetActive(true);

  queue().NextCustomerAppear();  // the first one has walked out of the shop
  EXPECT_FALSE(Figure(0).activeSelf());
  EXPECT_TRUE(Figure(1).activeSelf());
  EXPECT_EQ(queue().CustomerNumber(), 1);
  EXPECT_EQ(gp.CustomersLeft(), 1);
  EXPECT_EQ(gp.uiCustomerCountText->text, "1");
  EXPECT_FALSE(Shown(gp.calculator));
  EXPECT_EQ(queue().PiecesLeft(), 0);

  queue().NextCustomerAppear();
  EXPECT_EQ(gp.CustomersLeft(), 0);
  EXPECT_EQ(gp.uiCustomerCountText->text, "0");
  EXPECT_EQ(gp.Orders()->orderNo, 0);
  EXPECT_TRUE(checkout::OrderController::orderList.empty());
  EXPECT_EQ(Stack().back(), GameState::LevelComplete);
}

struct BreakdownCase {
  int row;
  int core::GameManager::*repairedFlag;
  bool repaired;
};

class BreakdownTest : public CustomerTest, public ::testing::WithParamInterface<BreakdownCase> {};

TEST_P(BreakdownTest, ArrivalsAskForRepairUntilRepaired) {
  const BreakdownCase c = GetParam();
  checkout::GamePlay& gp = StartLevel(c.row, 1, [&] { gm().*c.repairedFlag = c.repaired ? 1 : 0; });
  gp.Play();
  StepSeconds(3.5);
  EXPECT_EQ(Walker(0).CurrentClip(), "Idle");
  EXPECT_TRUE(Shown(gp.timer));  // started either way; it stands still while paused
  if (c.repaired) {
    EXPECT_EQ(Stack().back(), GameState::GamePlay);
    EXPECT_EQ(scene.timeScale(), 1);
  } else {
    EXPECT_EQ(Stack().back(), GameState::MachineRepairPopup);
    EXPECT_EQ(scene.timeScale(), 0);
    const float fill = Fill();
    StepSeconds(3);
    EXPECT_EQ(Fill(), fill);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, BreakdownTest,
    ::testing::Values(BreakdownCase{14, &core::GameManager::brokenMachine, false},
                      BreakdownCase{14, &core::GameManager::brokenMachine, true},
                      BreakdownCase{34, &core::GameManager::brokenMachine2, false},
                      BreakdownCase{34, &core::GameManager::brokenMachine2, true},
                      BreakdownCase{50, &core::GameManager::brokenMachine3, false},
                      BreakdownCase{50, &core::GameManager::brokenMachine3, true}));

}  // namespace
}  // namespace testing_game
