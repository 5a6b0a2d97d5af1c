// The till's display in pictures on a real till: the keys pressed in digits as big as the
// tag's, a cross that shakes with the display on a wrong price, a tick on a right one, and the
// calculator's words kept beneath, smaller.
#include <string>

#include "checkout/calculator.h"
#include "checkout_fixture_play.h"
#include "scene/shake_flash.h"

namespace testing_game {
namespace {

class DisplayPicturesTest : public TillFixture {
 protected:
  checkout::Calculator& Calc() { return *play().calculator->GetComponent<checkout::Calculator>(); }
  std::string Key(const std::string& key) { return Path(play().calculator) + "/" + key; }
  std::string Display(const std::string& part) { return Key("Display/" + part); }
  std::string Big() { return Get(Display("Keyed")).GetComponent<engine::Text>()->text; }
};

TEST_F(DisplayPicturesTest, DigitsAsBigAsTheTagThenACrossOrATick) {
  StartLevel(8);
  play().Play();
  for (int f = 0; f < 12 * 60 && !(Shown(play().calculator) && Calc().CurrentItemCost() != 0); ++f)
    Step();
  ASSERT_NE(Calc().CurrentItemCost(), 0);
  Calc().SetItemCostInPOS(12);
  engine::GameObject* item = ItemOnBelt();
  ASSERT_NE(item, nullptr);
  const float tagSize = item->Child(0)->Child(0)->GetComponent<engine::Text>()->fontSize;
  const auto& big = *Get(Display("Keyed")).GetComponent<engine::Text>();
  const auto& words = *Calc().POSMachineText;
  EXPECT_GE(big.fontSize, tagSize);
  EXPECT_LT(words.fontSize, big.fontSize) << "the words stay, smaller";

  struct Step {
    const char* key;
    std::string big, words;
    bool cross, tick;
  };
  const Step steps[] = {
      {"Key1", "$1", "1", false, false},
      {"Key3", "$13", "13", false, false},
      {"AddKey", "", "Incorrect Price Entered", true, false},
      {"Key1", "$1", "1", false, false},
      {"Key2", "$12", "12", false, false},
      {"AddKey", "", "Total Cost: $12.00", false, true},
  };
  engine::GameObject& display = Get(Key("Display"));
  for (const Step& s : steps) {
    SCOPED_TRACE(s.key);
    Tap(Key(s.key));
    EXPECT_EQ(Big(), s.big);
    EXPECT_EQ(words.text, s.words);
    EXPECT_EQ(GameFixture::Shown(Display("Refused")), s.cross);
    EXPECT_EQ(GameFixture::Shown(Display("Accepted")), s.tick);
    // The cross shakes with the display it stands on.
    if (s.cross) {
      EXPECT_TRUE(display.GetComponent<scene::ShakeFlash>()->playing());
    }
  }
}

}  // namespace
}  // namespace testing_game
