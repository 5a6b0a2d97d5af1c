// The till's keypad: keyed prices checked against the item's price, the customer's total,
// the history roll, the change line, and entries that can never be a price.
#include <algorithm>
#include <optional>
#include <string>

#include "checkout_fixture.h"

namespace testing_checkout {
namespace {

// Keys prices into the till's calculator and checks its two text lines, its history, the
// customer's bill and the sounds. SetItemCostInPOS names the price expected, Key builds the
// pending entry one character at a time, and AddCost compares the two. A match raises the total
// and the bill, adds a history line and sets the expected price back to 0; a mismatch leaves
// total, bill, history and expected price as they were. Either way the pending entry is gone
// afterwards. The change owed has its own text line and its own calls.
class CalculatorTest : public CheckoutFixture {
 protected:
  // EnterCost gets one character per call, as from single key presses, so "12" makes two calls and
  // two posButton sounds.
  void Key(const std::string& keys) {
    for (char k : keys) calc->EnterCost(std::string(1, k));
  }
  std::string Main() const { return calc->POSMachineText->text; }
  std::string Second() const { return calc->POSMachineText2->text; }
  std::string History() const { return calc->historyText->text; }
};

TEST_F(CalculatorTest, StartsReadyForPrices) {
  EXPECT_EQ(Main(), "Enter Item Prices");
  EXPECT_EQ(History(), "");
  EXPECT_FALSE(calc->TempCost().has_value());
}

TEST_F(CalculatorTest, KeyedPricesAddUpForTheCustomer) {
  calc->SetItemCostInPOS(12);
  Key("12");
  EXPECT_EQ(Main(), "12");
  calc->AddCost();

  EXPECT_EQ(Main(), "Total Cost: $12.00");
  EXPECT_EQ(play->moneyOnMachine->text, "$12.00");
  EXPECT_EQ(History(), "+ $12.00\n");
  EXPECT_EQ(calc->ToShow(), "Total Cost: $12.00");
  EXPECT_EQ(play->Bill(), 12);
  EXPECT_EQ(calc->ItemCount(), 1);
  EXPECT_EQ(calc->CurrentItemCost(), 0);
  EXPECT_FALSE(calc->TempCost().has_value());

  // The first add set the expected price back to 0, so the second item has to bring its own; the
  // total runs on, 12 + 7 = 19.
  calc->SetItemCostInPOS(7);
  Key("7");
  calc->AddCost();
  EXPECT_EQ(Main(), "Total Cost: $19.00");
  EXPECT_EQ(play->moneyOnMachine->text, "$19.00");
  EXPECT_EQ(History(), "+ $12.00\n+ $7.00\n");
  EXPECT_EQ(play->Bill(), 19);
  EXPECT_EQ(calc->Cost(), 19);
  EXPECT_EQ(calc->ItemCount(), 2);
}

TEST_F(CalculatorTest, KeysAndAddSwitchTheHighlightsAndPointers) {
  MakeTutorial();
  play->tutNumbers->SetActive(true);
  // The key is enlarged and set pulsing by hand, so that the press has both a scale and a tween to
  // undo.
  engine::GameObject& key = *calc->buttons[1];
  key.localScale = {1.3f, 1.3f, 1};
  key.GetComponent<motion::ScaleTween>()->SetEnabled(true);
  calc->SetItemCostInPOS(4);

  Key("4");
  EXPECT_EQ(key.localScale, (engine::Vec3{1, 1, 1}));
  EXPECT_FALSE(Pulsing(key));
  EXPECT_TRUE(Pulsing(calc->addButton));
  EXPECT_FALSE(Shown(play->tutNumbers));
  EXPECT_TRUE(Shown(play->tutAdd));
  EXPECT_EQ(audio.oneShots, std::vector<std::string>{"posButton"});

  calc->AddCost();
  EXPECT_FALSE(Pulsing(calc->addButton));
  EXPECT_FALSE(Shown(play->tutAdd));
  // An ASSERT, because the next line reads element 1 and must not run on a shorter list.
  ASSERT_GE(audio.oneShots.size(), 2u);  // then the bag comes out
  EXPECT_EQ(audio.oneShots[1], "posButton");
}

// The price is compared as a number but the history keeps the text as keyed: "012" matches 12, yet
// its line reads $012.00.
TEST_F(CalculatorTest, LeadingZeroIsTheSamePrice) {
  calc->SetItemCostInPOS(12);
  Key("012");
  calc->AddCost();
  EXPECT_EQ(Main(), "Total Cost: $12.00");
  EXPECT_EQ(History(), "+ $012.00\n");
  EXPECT_EQ(play->Bill(), 12);
}

TEST_F(CalculatorTest, WrongPriceIsRefusedAndTheNextKeyStartsAfresh) {
  int refusals = 0;
  calc->onPriceRefused.push_back(engine::Action::Free([&refusals] { ++refusals; }));
  calc->SetItemCostInPOS(12);
  Key("13");
  // The add key sounds like any other key before the refusal is heard, hence three posButton
  // sounds for two digits, then uhOh.
  calc->AddCost();
  EXPECT_EQ(Main(), "Incorrect Price Entered");
  // Heard and seen, not only written.
  EXPECT_EQ(audio.oneShots,
            (std::vector<std::string>{"posButton", "posButton", "posButton", "uhOh"}));
  EXPECT_EQ(refusals, 1);
  EXPECT_FALSE(calc->TempCost().has_value());
  // The expected price outlives a refusal, so the right price can be keyed below without setting
  // it again.
  EXPECT_EQ(calc->CurrentItemCost(), 12);
  EXPECT_EQ(calc->Cost(), 0);
  EXPECT_EQ(calc->ItemCount(), 0);
  EXPECT_EQ(play->Bill(), 0);
  EXPECT_EQ(History(), "");

  // The first key replaces the refusal message instead of being appended to it.
  Key("1");
  EXPECT_EQ(Main(), "1");
  Key("2");
  audio.oneShots.clear();
  calc->AddCost();
  EXPECT_EQ(Main(), "Total Cost: $12.00");
  EXPECT_EQ(refusals, 1);
  EXPECT_EQ(std::count(audio.oneShots.begin(), audio.oneShots.end(), "uhOh"), 0);
}

// With no entry and the expected price already back at 0, an add still writes a history line and
// counts an item, but puts nothing on the bill. The line reads $.00 because PrintCost turns a
// missing entry into ".00".
TEST_F(CalculatorTest, AddWithNothingPendingBooksNothingButReleasesAgain) {
  calc->SetItemCostInPOS(12);
  Key("12");
  calc->AddCost();
  // The belt's current item was released by the first add; hold it again so that a second
  // release can be seen.
  const int held = oc->ItemOnBelt();
  Item(held).GetComponent<checkout::OrderDragable>()->SetEnabled(false);
  calc->AddCost();

  EXPECT_EQ(Main(), "Total Cost: $12.00");
  EXPECT_EQ(History(), "+ $12.00\n+ $.00\n");
  EXPECT_EQ(calc->ItemCount(), 2);
  EXPECT_EQ(play->Bill(), 12);
  EXPECT_TRUE(Item(held).GetComponent<checkout::OrderDragable>()->enabled());
}

// An entry passes when its whole part fits an int and equals the expected price, and at most two
// zeros follow a single point. So "12." and "12.00" pass for 12, while "12.000" has one zero too
// many. ".00" fails even against an expected 0, as it has no digit before the point.
TEST_F(CalculatorTest, EntriesThatAreNotThePrice) {
  struct Case {
    const char* entry;
    int expected;
    bool accepted;
    const char* historyLine;  // when accepted
  };
  const Case cases[] = {
      {"2147483648", 12, false, ""},            // one past the largest whole number
      {"99999999999999999999", 12, false, ""},  // far too long, never wraps round to a price
      {"4294967308", 12, false, ""},            // 2^32 + 12 must not pass for 12
      {"2147483647", 2147483647, true, "+ $2147483647.00\n"},
      {"12.", 12, true, "+ $12.00\n"},
      {"12.0", 12, true, "+ $12.00\n"},
      {"12.00", 12, true, "+ $12.00\n"},
      {"012.00", 12, true, "+ $012.00\n"},
      {"12.5", 12, false, ""},
      {"12.50", 12, false, ""},
      {"12.000", 12, false, ""},
      {"1.2.", 12, false, ""},
      {"12..", 12, false, ""},
      {".00", 0, false, ""},
      {"11.99", 12, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    // The bill is read from play, not from the calculator, so both are emptied: a refused entry
    // expects a bill of 0 even right after an accepted 2147483647.
    calc->ResetMachine();
    play->CollectBill();  // each entry starts a bill of its own
    calc->SetItemCostInPOS(c.expected);
    Key(c.entry);
    calc->AddCost();
    if (c.accepted) {
      EXPECT_EQ(calc->Cost(), c.expected);
      EXPECT_EQ(calc->CurrentItemCost(), 0);
      EXPECT_EQ(History(), c.historyLine);
    } else {
      EXPECT_EQ(Main(), "Incorrect Price Entered");
      EXPECT_EQ(calc->Cost(), 0);
      EXPECT_EQ(calc->CurrentItemCost(), c.expected);
      EXPECT_EQ(play->Bill(), 0);
      EXPECT_EQ(History(), "");
    }
    EXPECT_FALSE(calc->TempCost().has_value());
  }
}

// The first argument is the number of decimals already in the text, as ParseText counts them: 0
// appends ".00", 1 appends "0", 2 appends nothing. Other counts, such as 3 or -1, give no text at
// all.
TEST_F(CalculatorTest, PrintCostGivesTwoPlaces) {
  EXPECT_EQ(calc->PrintCost(0, "25"), "25.00");
  EXPECT_EQ(calc->PrintCost(1, "25.5"), "25.50");
  EXPECT_EQ(calc->PrintCost(2, "25.50"), "25.50");
  EXPECT_EQ(calc->PrintCost(0, std::nullopt), ".00");
  EXPECT_EQ(calc->PrintCost(3, "25.500"), std::nullopt);
  EXPECT_EQ(calc->PrintCost(-1, "25"), std::nullopt);
}

// Further points are not counted themselves: in "1.2.3" the 2 and the 3 follow the first point,
// which gives 2. Missing text counts as 0.
TEST_F(CalculatorTest, ParseTextCountsWhatFollowsThePoint) {
  EXPECT_EQ(calc->ParseText("12"), 0);
  EXPECT_EQ(calc->ParseText("12.50"), 2);
  EXPECT_EQ(calc->ParseText("1.2.3"), 2);
  EXPECT_EQ(calc->ParseText(std::nullopt), 0);
  scene.log.Clear();
  EXPECT_EQ(calc->ParseText("12.5"), 1);
  EXPECT_TRUE(scene.log.Lines().empty()) << "counting is silent";
}

TEST_F(CalculatorTest, ChangeCountsDownToThankYou) {
  calc->SetChangeInPOS(5);
  calc->AcceptChange();
  EXPECT_EQ(Second(), "Return: $5.00");
  EXPECT_EQ(LogCount("5"), 1);

  calc->SetChangeInPOS(12);
  // Subtracting refreshes the second line by itself, with no new AcceptChange: 12 - 5 leaves 7.
  calc->SubractChange(5);
  EXPECT_EQ(calc->Change(), 7);
  EXPECT_EQ(Second(), "Return: $7.00");

  calc->SubractChange(20);  // more than is owed: nothing changes
  EXPECT_EQ(calc->Change(), 7);
  EXPECT_EQ(Second(), "Return: $7.00");

  // Paying out exactly what is left brings the thanks, not a return of $0.00.
  calc->SubractChange(7);
  EXPECT_EQ(calc->Change(), 0);
  EXPECT_EQ(Second(), "Thank you!");
}

TEST_F(CalculatorTest, ResetMachineClearsTheCustomer) {
  calc->SetItemCostInPOS(12);
  Key("12");
  calc->AddCost();
  calc->SetChangeInPOS(3);
  calc->AcceptChange();
  // A second price and its key are left pending, so that the reset meets a half-entered item as
  // well as a finished one.
  calc->SetItemCostInPOS(9);
  Key("9");
  calc->ResetMachine();

  EXPECT_EQ(History(), "");
  EXPECT_EQ(Main(), "Enter Item Prices");
  EXPECT_EQ(Second(), "");
  EXPECT_EQ(calc->Cost(), 0);
  EXPECT_EQ(calc->Change(), 0);
  EXPECT_EQ(calc->ItemCount(), 0);
  EXPECT_EQ(calc->CurrentItemCost(), 0);
  EXPECT_FALSE(calc->TempCost().has_value());
}

TEST_F(CalculatorTest, ClearDropsTheEntryButKeepsThePrice) {
  calc->SetItemCostInPOS(12);
  Key("19");
  calc->Clear();
  // Clear leaves the main line empty, whereas ResetMachine brings back the "Enter Item Prices"
  // prompt.
  EXPECT_EQ(Main(), "");
  EXPECT_FALSE(calc->TempCost().has_value());
  EXPECT_EQ(calc->CurrentItemCost(), 12);
}

}  // namespace
}  // namespace testing_checkout
