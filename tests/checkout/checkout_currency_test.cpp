// Paying: the customer's piece dragged onto the drawer or the card machine, and the receipt
// printing afterwards.
#include <cmath>
#include <string>

#include "checkout_fixture.h"

namespace testing_checkout {
namespace {

// Follows one payment from the customer's piece to the finished receipt. When the piece enters the
// object named as its target, the piece is used up and its image hidden, the star burst shows, the
// machine sounds, and a Print routine on the piece fills the receipt until it can be dragged. Some
// tests make a whole drag; others call OnTriggerEnter and OnTriggerExit directly, which leaves out
// the sounds and the snap back of a real drag. SetUp leaves one piece to pay with, at a known
// place, and an empty sound list.
class CurrencyTest : public CheckoutFixture {
 protected:
  void SetUp() override {
    CheckoutFixture::SetUp();
    // Customer 1 is at the counter and has brought out piece 3, the only one on show.
    customer->Serve(1, customer->ItemsLeft());
    customer->PieceOut();
    customer->wallet[0]->SetActive(false);
    for (int p = 0; p < 6; ++p)
      if (p != 3) Piece(1, p).SetActive(false);
    piece = &Piece(1, 3);
    // The tests compare against this start position to see that a piece let go has returned to it.
    piece->localPosition = {0, -100, 0};
    // Both tweens are switched on by hand, so that a test can see the payment stop the drawer's
    // pulsing and the release bring back the piece's.
    piece->GetComponent<motion::ScaleTween>()->SetEnabled(true);
    play->cashMachineOpen->GetComponent<motion::ScaleTween>()->SetEnabled(true);
    Step();
    // Whatever sounded during the set-up is dropped, since the tests compare the whole list.
    audio.oneShots.clear();
  }
  checkout::CurrencyDragable& Payment() {
    return *piece->GetComponent<checkout::CurrencyDragable>();
  }
  // Receipts go by customer number, and customer 1 is being served, so receipt[0] has to stay
  // hidden.
  engine::GameObject& Slip() { return *play->receipt[1]; }
  float Printed() { return Slip().GetComponent<engine::Image>()->fillAmount(); }
  bool SlipDraggable() { return Slip().GetComponent<checkout::OrderDragable>()->enabled(); }

  engine::GameObject* piece = nullptr;
};

TEST_F(CurrencyTest, CashOnTheDrawerPaysAndPrintsTheReceipt) {
  MakeTutorial();
  // A full drag adds currency1 at its start; the drawer then gives currency2 and the printing
  // gives receipt.
  Drag(*piece, *play->cashMachineOpen);

  EXPECT_EQ(customer->PiecesLeft(), 0);
  EXPECT_TRUE(Shown(play->starBurst2));
  // Only the image goes off; the piece itself stays, as its Print routine still has to run.
  EXPECT_FALSE(piece->GetComponent<engine::Image>()->enabled());
  EXPECT_FALSE(Pulsing(play->cashMachineOpen));
  EXPECT_EQ(audio.oneShots, (std::vector<std::string>{"currency1", "currency2", "receipt"}));
  EXPECT_TRUE(Slip().activeSelf());
  EXPECT_FALSE(play->receipt[0]->activeSelf());
  EXPECT_TRUE(Pulsing(customer->wallet[1]));
  // The drag went on after the drop; let go, the hidden piece goes back where it started.
  EXPECT_EQ(piece->localPosition, (engine::Vec3{0, -100, 0}));
  EXPECT_TRUE(Pulsing(*piece));
  EXPECT_FALSE(piece->GetComponent<engine::Image>()->enabled());
}

TEST_F(CurrencyTest, APaidPieceTakenOffAndBackOnPaysNoMore) {
  Payment().OnTriggerEnter(*play->cashMachineOpen);
  Payment().OnTriggerExit(*play->cashMachineOpen);
  Payment().OnTriggerEnter(*play->cashMachineOpen);
  EXPECT_EQ(customer->PiecesLeft(), 0);
  EXPECT_EQ(Payment().RunningRoutines("Print"), 1);
  EXPECT_EQ(audio.oneShots, (std::vector<std::string>{"currency2", "receipt"}));
  StepSeconds(1.0);
  // After 1 s, 16 of the 32 steps are done: 16 * 0.03125 = 0.5. The tolerance lets the print be
  // one step early or late, but a second routine filling the same slip would be far outside it.
  EXPECT_NEAR(Printed(), 0.5f, 0.04f);  // one print, not two racing each other
}

TEST_F(CurrencyTest, TheReceiptPrintsInThirtyTwoSteps) {
  MakeTutorial();
  // Taken before the trigger, because the steps are timed from the moment of payment.
  const double start = scene.time().time;
  Payment().OnTriggerEnter(*play->cashMachineOpen);
  // Entering the drawer moves the piece from -100 to -57.
  EXPECT_EQ(piece->localPosition, (engine::Vec3{0, -57, 0}));
  EXPECT_FLOAT_EQ(Printed(), 0);

  // A step lasts 0.0625 s, which is 16 frames of 1/256 s. The 1e-9 keeps a rounding error in the
  // clock from running one frame too many.
  auto stepTo = [&](int step) {
    while (scene.time().time + 1e-9 < start + step * 0.0625) scene.Frame(1.0f / 256, {});
  };
  // Step 31 gives 0.96875, the last value at which the slip must still be locked.
  for (int step : {1, 2, 16, 31}) {
    stepTo(step);
    EXPECT_FLOAT_EQ(Printed(), step * 0.03125f) << step;
    EXPECT_FALSE(SlipDraggable());
    EXPECT_FALSE(Shown(play->tutReceipt));
  }
  // Step 32 comes 2 s after payment. Only with the slip full may it be dragged, and the routine
  // ends there.
  stepTo(32);
  EXPECT_FLOAT_EQ(Printed(), 1.0f);
  EXPECT_TRUE(SlipDraggable());
  EXPECT_TRUE(Pulsing(Slip()));
  EXPECT_TRUE(Shown(play->tutReceipt));
  EXPECT_EQ(Payment().RunningRoutines("Print"), 0);
}

TEST_F(CurrencyTest, TheCardMachineBeepsAndShowsItsLightForASecond) {
  play->cardMachine->SetActive(true);
  // The piece has to be pointed at the card machine, or entering it would not count as paying.
  piece->GetComponent<checkout::CurrencyDragable>()->itemToCollide = play->cardMachine;
  play->cardMachineClosed->GetComponent<motion::ScaleTween>()->SetEnabled(true);
  Step();
  Payment().OnTriggerEnter(*play->cardMachine);

  engine::GameObject& light = *play->cardMachine->Child(1);
  EXPECT_TRUE(light.activeSelf());
  EXPECT_FALSE(Pulsing(play->cardMachineClosed));
  EXPECT_TRUE(Played("beep"));
  EXPECT_FALSE(Played("currency2"));
  EXPECT_EQ(customer->PiecesLeft(), 0);
  // Checked at 0.9 s and at 1.1 s, either side of the one second the light stays on.
  StepSeconds(0.9);
  EXPECT_TRUE(light.activeSelf());
  StepSeconds(0.2);
  EXPECT_FALSE(light.activeSelf());
  // This makes 2.1 s in all, just past the 2 s that printing takes.
  StepSeconds(1);
  EXPECT_TRUE(SlipDraggable());
}

// The payment star shines on the machine that took the money, not on the other one.
TEST_F(CurrencyTest, ThePaymentStarShinesOnTheMachineThatWasPaid) {
  play->cardMachine->SetActive(true);
  struct Case {
    const char* how;
    engine::GameObject* target;
    engine::GameObject* other;
  } cases[] = {{"card", play->cardMachine.get(), play->cashMachineOpen.get()},
               {"cash", play->cashMachineOpen.get(), play->cardMachine.get()}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    // The second round needs the first payment undone: star hidden, a piece to pay with and its
    // image back. A star left showing would satisfy the check below by itself.
    play->starBurst2->SetActive(false);
    customer->PieceOut();
    piece->GetComponent<engine::Image>()->SetEnabled(true);
    Payment().itemToCollide = c.target;
    Payment().OnTriggerEnter(*c.target);
    ASSERT_TRUE(Shown(play->starBurst2));
    const float x = play->starBurst2->position().x;
    EXPECT_LT(std::abs(x - c.target->position().x), std::abs(x - c.other->position().x));
    // Being nearer to the right machine is not enough; the star must also lie within half its
    // width of the centre.
    EXPECT_LT(std::abs(x - c.target->position().x), c.target->WorldRect().w / 2);
  }
}

TEST_F(CurrencyTest, OnlyTheTargetsNameCounts) {
  // A look-alike of another name, even right on the drawer, is no drawer.
  engine::GameObject& lookAlike = MakeSolid("cashMachineOpen2", play->cashMachineOpen.get(), {});
  // The wrong names come first, while the piece is still unpaid, so that a wrongly accepted one
  // would show in the count.
  Payment().OnTriggerEnter(lookAlike);
  Payment().OnTriggerEnter(*play->shopingBag);
  EXPECT_EQ(customer->PiecesLeft(), 1);
  EXPECT_FALSE(Shown(play->starBurst2));
  EXPECT_FALSE(Slip().activeSelf());

  // Another object of the drawer's name counts: the name is all that is compared.
  engine::GameObject& sameName = Make("cashMachineOpen", canvas, {}, false);
  Payment().OnTriggerEnter(sameName);
  EXPECT_EQ(customer->PiecesLeft(), 0);
}

TEST_F(CurrencyTest, APieceLetGoElsewhereGoesBack) {
  Drag(*piece, engine::Vec2{200, 650});
  EXPECT_EQ(piece->localPosition, (engine::Vec3{0, -100, 0}));
  EXPECT_TRUE(Pulsing(*piece));
  EXPECT_TRUE(piece->GetComponent<engine::Image>()->enabled());
  EXPECT_EQ(customer->PiecesLeft(), 1);
  // Let go off the drawer: a soft bonk says "not there".
  EXPECT_EQ(audio.oneShots, (std::vector<std::string>{"currency1", "bonk"}));
}

TEST_F(CurrencyTest, DragBeginLogsTheTutorialAndHidesItsPointers) {
  // The pointers are shown by hand, so that an ordinary level can be seen to leave them alone and
  // a tutorial level to hide them.
  play->tutCash->SetActive(true);
  play->tutCard->SetActive(true);
  Drag(*piece, engine::Vec2{200, 650});
  EXPECT_EQ(LogCount("0"), 1);
  EXPECT_FALSE(scene.log.Contains("dragging in"));
  EXPECT_TRUE(Shown(play->tutCash));

  MakeTutorial();
  scene.log.Clear();
  Drag(*piece, engine::Vec2{200, 650});
  // An ASSERT, because the two lines after it index the log.
  ASSERT_GE(scene.log.Lines().size(), 2u);
  EXPECT_EQ(scene.log.Lines()[0].text, "1");
  EXPECT_EQ(scene.log.Lines()[1].text, "dragging in");
  EXPECT_FALSE(Shown(play->tutCash));
  EXPECT_FALSE(Shown(play->tutCard));
}

TEST_F(CurrencyTest, LeavingTheDrawerClearsTheStarBurst) {
  Payment().OnTriggerEnter(*play->cashMachineOpen);
  // Leaving some other object must not start the star's countdown. The 0.8 s wait is as long as
  // the star lasts after a real exit, so a wrong start would show.
  Payment().OnTriggerExit(*play->shopingBag);
  StepSeconds(0.8);
  EXPECT_TRUE(Shown(play->starBurst2));
  Payment().OnTriggerExit(*play->cashMachineOpen);
  // The star outlives the exit by more than 0.7 s and is gone by 0.8 s.
  StepSeconds(0.7);
  EXPECT_TRUE(Shown(play->starBurst2));
  StepSeconds(0.1);
  EXPECT_FALSE(Shown(play->starBurst2));
}

}  // namespace
}  // namespace testing_checkout
