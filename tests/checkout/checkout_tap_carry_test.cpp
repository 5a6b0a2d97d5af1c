// A tap for every drag, on a real till: the item, the payment piece and the receipt each go
// by a tap on them and a tap where they go, through the same contact a drop makes; a tap
// elsewhere puts the piece back. And the hints that follow: a miss brings the piece's hand
// back at once, five seconds without progress bring the next step's hand on any level.
#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "checkout/calculator.h"
#include "checkout/currency_dragable.h"
#include "checkout/hint_coach.h"
#include "checkout/order_dragable.h"
#include "checkout/tap_carry.h"
#include "checkout_fixture_play.h"
#include "scene/till/keypad_hand.h"

namespace testing_game {
namespace {

constexpr int kTutorialRow = 0;
constexpr int kPlainRow = 7;  // past the tutorial levels: no hand shows by itself

class TapCarryTest : public TillFixture {
 protected:
  checkout::Calculator& Calc() { return *play().calculator->GetComponent<checkout::Calculator>(); }
  std::string LastOneShot() { return core::SoundManager::Instance()->oneshot->lastOneShot(); }

  // Starts the level and waits until the keypad is up with a price on it.
  void ReachAPrice(int row) {
    StartLevel(row);
    play().Play();
    for (int f = 0; f < 12 * 60 && !(Shown(play().calculator) && Calc().CurrentItemCost() != 0);
         ++f)
      Step();
    ASSERT_TRUE(Shown(play().calculator));
    ASSERT_NE(Calc().CurrentItemCost(), 0);
  }
  void KeyThePrice() {
    for (char d : std::to_string(Calc().CurrentItemCost()))
      Tap(Path(play().calculator) + "/Key" + std::string(1, d));
    Tap(Path(play().addButton));
  }
  void TapAt(const engine::GameObject& o) { testing_support::FingerTap(scene, o); }
  void TapAt(engine::Vec2 world) {
    const engine::Vec2 at = scene.WorldToScreen(world);
    using T = engine::backend::InputEvent::Type;
    scene.Frame(1.0f / 60, {{T::PointerDown, at.x, at.y}, {T::PointerUp, at.x, at.y}});
  }
  // The payment piece the customer holds out, once it has come over to the till.
  engine::GameObject* OfferedPiece() {
    // Held out, it has left the wallet's pocket for the wallet itself.
    engine::GameObject& wallet = *queue().wallet[queue().CustomerNumber()];
    for (int i = 0; i < wallet.ChildCount(); ++i) {
      engine::GameObject* p = wallet.Child(i);
      if (p->GetComponent<checkout::CurrencyDragable>() && p->activeSelf() &&
          p->GetComponent<engine::Image>()->enabled())
        return p;
    }
    return nullptr;
  }
  // Serves the current customer's items up to the total key, by taps.
  void BagEveryItemByTaps() {
    for (int guard = 0; guard < 10 && !Pressable(play().totalButton); ++guard) {
      for (int f = 0; f < 8 * 60 && !(Shown(play().calculator) && Calc().CurrentItemCost() != 0) &&
                      !Pressable(play().totalButton);
           ++f)
        Step();
      if (Pressable(play().totalButton)) break;
      KeyThePrice();
      StepSeconds(0.8);
      engine::GameObject* item = ItemOnBelt();
      ASSERT_NE(item, nullptr);
      TapAt(*item);
      TapAt(*play().shopingBag);
      Step(2);
    }
  }
  static bool Pressable(const engine::ObjectRef& o) {
    auto* b = o ? o->GetComponent<engine::Button>() : nullptr;
    return b != nullptr && o->activeInHierarchy() && b->enabled() && b->interactable;
  }
};

TEST_F(TapCarryTest, AnItemLiftedByATapGoesIntoTheBagAtTheSecondTap) {
  ReachAPrice(kTutorialRow);
  KeyThePrice();
  StepSeconds(0.8);
  engine::GameObject* item = ItemOnBelt();
  ASSERT_NE(item, nullptr);
  const engine::Vec3 rest = item->localPosition;
  const engine::Vec3 restScale = item->localScale;
  const int itemsLeft = queue().ItemsLeft();

  TapAt(*item);
  // Lifted: a little higher and larger, the drag's own sound, the tutorial's hand gone.
  EXPECT_GT(item->localPosition.y, rest.y);
  EXPECT_GT(item->localScale.x, restScale.x);
  EXPECT_EQ(LastOneShot(), "currency2");
  EXPECT_EQ(scene.TapHolder(), item->GetComponent<checkout::OrderDragable>());
  EXPECT_FALSE(Shown(play().tutItem));

  TapAt(*play().shopingBag);
  EXPECT_FALSE(item->activeSelf()) << "bagged";
  EXPECT_EQ(queue().ItemsLeft(), itemsLeft - 1);
  EXPECT_TRUE(Shown(play().poof));
  EXPECT_EQ(LastOneShot(), "poof");
  EXPECT_EQ(scene.TapHolder(), nullptr);
  StepSeconds(1.2);
  EXPECT_FALSE(Shown(play().poof)) << "the contact's end hid the poof, as after a drop";
}

TEST_F(TapCarryTest, TheWholeCustomerIsServedByTaps) {
  ReachAPrice(kTutorialRow);
  BagEveryItemByTaps();
  ASSERT_TRUE(Pressable(play().totalButton));
  Tap(Path(play().totalButton));
  engine::GameObject* piece = nullptr;
  for (int f = 0; f < 5 * 60; ++f) {
    Step();
    piece = OfferedPiece();
    if (piece && Shown(play().cashMachineOpen) &&
        !piece->GetComponent<motion::MoveTween>()->playing())
      break;
  }
  ASSERT_NE(piece, nullptr);
  StepSeconds(1);
  const engine::Vec3 home = piece->localPosition;

  // The coin or note: a tap elsewhere first puts it back, with the bonk.
  TapAt(*piece);
  EXPECT_GT(piece->localPosition.y, home.y);
  EXPECT_EQ(LastOneShot(), "currency1");
  TapAt(engine::Vec2{100, 650});
  EXPECT_EQ(piece->localPosition, home);
  EXPECT_EQ(LastOneShot(), "bonk");
  EXPECT_EQ(queue().PiecesLeft(), 1);

  TapAt(*piece);
  TapAt(*play().cashMachineOpen);
  EXPECT_EQ(queue().PiecesLeft(), 0);
  EXPECT_FALSE(piece->GetComponent<engine::Image>()->enabled());
  EXPECT_TRUE(Shown(play().starBurst2));
  EXPECT_EQ(piece->localPosition, home) << "back in the wallet, hidden, as after a drop";

  // The receipt prints, then goes to the customer by two taps.
  engine::GameObject& slip = *play().receipt[queue().CustomerNumber()];
  StepSeconds(2.3);
  ASSERT_TRUE(slip.GetComponent<checkout::OrderDragable>()->enabled());
  engine::GameObject& wallet = *queue().wallet[queue().CustomerNumber()];
  TapAt(slip);
  TapAt(wallet);
  EXPECT_FALSE(slip.activeSelf());
  EXPECT_FALSE(wallet.activeSelf());
  EXPECT_TRUE(Shown(play().starBurst3));
  EXPECT_FALSE(Shown(play().timer)) << "the customer is served: the timer stopped";
}

TEST_F(TapCarryTest, ATapOnTheLiftedPieceSetsItDownAndADragStillWorks) {
  ReachAPrice(kTutorialRow);
  KeyThePrice();
  StepSeconds(0.8);
  engine::GameObject* item = ItemOnBelt();
  ASSERT_NE(item, nullptr);
  const engine::Vec3 rest = item->localPosition;
  TapAt(*item);
  TapAt(*item);
  EXPECT_EQ(item->localPosition, rest);
  EXPECT_EQ(scene.TapHolder(), nullptr);
  EXPECT_TRUE(item->activeSelf());

  // Lifted again, then dragged: it starts from its place and the drop bags it.
  TapAt(*item);
  Drag(item->Path(), play().shopingBag->Path());
  EXPECT_FALSE(item->activeSelf());
  EXPECT_EQ(scene.TapHolder(), nullptr);
}

TEST_F(TapCarryTest, AMissedDropBringsTheHandBackWithinASecond) {
  ReachAPrice(kPlainRow);
  KeyThePrice();
  StepSeconds(0.8);
  engine::GameObject* item = ItemOnBelt();
  ASSERT_NE(item, nullptr);
  EXPECT_FALSE(Shown(play().tutItem)) << "no hand by itself past the tutorial";
  DragPoints({item->position().x, item->position().y}, {640, 650});
  EXPECT_EQ(LastOneShot(), "bonk");
  EXPECT_TRUE(item->activeSelf());
  bool back = false;
  for (int f = 0; f < 60 && !back; ++f) {
    Step();
    back = Shown(play().tutItem);
  }
  EXPECT_TRUE(back) << "the bag hand within 1 s of the miss";
}

TEST_F(TapCarryTest, FiveSecondsWithoutProgressShowTheNextKeyOnAnyLevel) {
  ReachAPrice(kPlainRow);
  StepSeconds(4.5);
  EXPECT_FALSE(Shown(play().tutNumbers));
  StepSeconds(0.7);
  ASSERT_TRUE(Shown(play().tutNumbers));
  const std::string price = std::to_string(Calc().CurrentItemCost());
  // Only the key the hand points at pulses.
  auto* coach = play().hints.get();
  ASSERT_NE(coach, nullptr);
  engine::GameObject* next = coach->NextKey();
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->name, "Key" + price.substr(0, 1));
  for (const engine::ObjectRef& key : Calc().buttons)
    EXPECT_EQ(Pulsing(key), key.get() == next) << key->name;
  EXPECT_FALSE(Pulsing(play().addButton));

  // A key pressed is progress: the hand goes, and comes again after another 5 s.
  Tap(Path(play().calculator) + "/Key" + price.substr(0, 1));
  EXPECT_FALSE(Shown(play().tutNumbers));
  StepSeconds(5.2);
  EXPECT_TRUE(Shown(play().tutNumbers) || Shown(play().tutAdd));
}

TEST_F(TapCarryTest, NoKeypadHandBeforeTheKeypadIsUpAndOneHandAtATime) {
  StartLevel(kTutorialRow);
  play().Play();
  for (int f = 0; f < 12 * 60 && !Shown(play().calculator); ++f) {
    Step();
    EXPECT_FALSE(Shown(play().tutNumbers)) << "frame " << f;
  }
  ASSERT_TRUE(Shown(play().calculator));
  Step(2);
  EXPECT_TRUE(Shown(play().tutNumbers));
  const engine::ObjectRef hands[] = {
      play().tutNumbers, play().tutAdd,     play().tutTotal, play().tutItem,  play().tutCash,
      play().tutReceipt, play().tutBarcode, play().tutCard,  play().tutCandy, play().tutIcecream};
  for (int f = 0; f < 20 * 60; ++f) {
    Step();
    const int shown = static_cast<int>(std::count_if(std::begin(hands), std::end(hands), Shown));
    ASSERT_LE(shown, 1) << "frame " << f;
  }
}

TEST_F(TapCarryTest, NoHandShowsUnderAPopUp) {
  ReachAPrice(kTutorialRow);
  Step(2);
  ASSERT_TRUE(Shown(play().tutNumbers));
  menus().PushMenu(core::GameState::SaveMePopup);
  Step(2);
  EXPECT_FALSE(Shown(play().tutNumbers));
}

TEST_F(TapCarryTest, ForARepeatedDigitTheHandPressesAgain) {
  ReachAPrice(kTutorialRow);
  Calc().SetItemCostInPOS(11);
  Step(2);
  ASSERT_TRUE(Shown(play().tutNumbers));
  engine::GameObject& hand = *play().tutNumbers;
  const float restY = hand.position().y;
  Tap(Path(play().calculator) + "/Key1");
  float highest = restY;
  for (int f = 0; f < 30; ++f) {
    Step();
    highest = std::max(highest, hand.position().y);
  }
  EXPECT_GT(highest, restY + 10) << "lifted to press the 1 again";
  EXPECT_NEAR(hand.position().y, restY, 0.5) << "and down on the same key";
}

}  // namespace
}  // namespace testing_game
