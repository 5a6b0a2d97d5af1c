// The till's keypad from a desktop keyboard: digits key the price, Backspace clears, Enter
// adds and Space takes the payment, exactly as taps on those keys would, and never through a
// pop-up or onto a switched-off key.
#include <string>

#include "checkout/calculator.h"
#include "checkout_fixture_play.h"

namespace testing_game {
namespace {

class KeyboardTest : public TillFixture {
 protected:
  void ReachTheKeypad() {
    StartLevel(8);
    play().Play();
    for (int f = 0; f < 12 * 60 && !Shown(play().calculator); ++f) Step();
    ASSERT_TRUE(Shown(play().calculator));
  }
  checkout::Calculator& Calc() { return *play().calculator->GetComponent<checkout::Calculator>(); }
  void Key(char key) {
    engine::backend::InputEvent e;
    e.type = engine::backend::InputEvent::Type::Key;
    e.key = key;
    scene.Frame(1.0f / 60, {e});
  }
  void Keys(const std::string& keys) {
    for (char k : keys) Key(k);
  }
};

TEST_F(KeyboardTest, DigitsBackspaceEnterAndSpaceWorkTheTill) {
  ReachTheKeypad();
  const std::string price = std::to_string(Calc().CurrentItemCost());
  for (char digit = '0'; digit <= '9'; ++digit) {
    Key(digit);
    EXPECT_EQ(Calc().TempCost(), std::string(1, digit)) << "the keyboard's " << digit;
    Key('\b');
  }
  Keys("9");
  EXPECT_EQ(Calc().TempCost(), "9");
  Key('\b');
  EXPECT_FALSE(Calc().TempCost().has_value());
  Keys(price);
  EXPECT_EQ(Calc().POSMachineText->text, price);
  Key('\r');
  EXPECT_EQ(Calc().Cost(), std::stoi(price));
  EXPECT_EQ(Calc().POSMachineText->text, "Total Cost: $" + price + ".00");

  // Space is the total key, which does nothing until every item is bagged.
  Key(' ');
  EXPECT_FALSE(Shown(queue().wallet[queue().CustomerNumber()]));
}

TEST_F(KeyboardTest, NoKeyReachesTheKeypadUnderAPopUp) {
  ReachTheKeypad();
  Tap(Path(play().gameObject().Find("HUD/PauseButton")));
  ASSERT_EQ(Stack().back(), core::GameState::Pause);
  Keys("12");
  EXPECT_FALSE(Calc().TempCost().has_value());
}

TEST_F(KeyboardTest, WithTheBarcodeReaderTheDigitKeysStayOff) {
  StartLevel(45, 1, [this] { gm().barcodeReader = 1; });
  play().Play();
  for (int f = 0; f < 12 * 60 && !Shown(play().calculator); ++f) Step();
  ASSERT_TRUE(Shown(play().calculator));
  Keys("123");
  EXPECT_FALSE(Calc().TempCost().has_value());
}

}  // namespace
}  // namespace testing_game
