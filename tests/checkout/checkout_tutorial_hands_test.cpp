// The tutorial's hands on a real till: the keypad hand walks a price key by key and goes to
// clear after a wrong key, a refused price is heard and seen, and the hands of the drags slide
// from the thing to where it goes, again and again.
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "checkout/calculator.h"
#include "checkout/keypad_hint.h"
#include "checkout_fixture_play.h"
#include "engine/scene.h"
#include "engine/ui/image.h"
#include "scene/shake_flash.h"
#include "scene/sliding_hand.h"
#include "scene/till/keypad_hand.h"

namespace testing_game {
namespace {

using checkout::NextKey;
using Kind = checkout::NextKey::Kind;

struct HintCase {
  int price;
  std::optional<std::string> entry;
  std::optional<NextKey> next;
};

TEST(KeypadHint, TheNextKeyOfThePrice) {
  const HintCase cases[] = {
      {12, std::nullopt, NextKey{Kind::Digit, 1}},
      {12, "1", NextKey{Kind::Digit, 2}},
      {12, "12", NextKey{Kind::Add}},
      {12, "13", NextKey{Kind::Clear}},
      {12, "2", NextKey{Kind::Clear}},
      {12, "121", NextKey{Kind::Clear}},
      {12, "012", NextKey{Kind::Clear}},  // accepted by add, but not the way the hand teaches
      {100, "", NextKey{Kind::Digit, 1}},
      {100, "1", NextKey{Kind::Digit, 0}},
      {100, "10", NextKey{Kind::Digit, 0}},
      {100, "100", NextKey{Kind::Add}},
      {7, std::nullopt, NextKey{Kind::Digit, 7}},
      {7, "7", NextKey{Kind::Add}},
      {0, std::nullopt, std::nullopt},  // nothing to price
      {0, "5", std::nullopt},
  };
  for (const HintCase& c : cases) {
    EXPECT_EQ(checkout::NextKeyFor(c.price, c.entry), c.next)
        << c.price << " after \"" << c.entry.value_or("(none)") << "\"";
  }
}

class TutorialHandsTest : public TillFixture {
 protected:
  // The first tutorial level, up to the moment the keypad hand shows for the first item; the
  // price is then made 12 so that it has two digits to walk.
  void ReachTheKeypad() {
    StartLevel(0);
    play().Play();
    for (int f = 0; f < 12 * 60 && !(Shown(play().tutNumbers) && Shown(play().calculator)); ++f)
      Step();
    ASSERT_TRUE(Shown(play().tutNumbers));
    ASSERT_TRUE(Shown(play().calculator));
    Calc().SetItemCostInPOS(12);
    Step();
  }
  checkout::Calculator& Calc() { return *play().calculator->GetComponent<checkout::Calculator>(); }
  std::string KeyPath(const std::string& key) { return Path(play().calculator) + "/" + key; }
  // The key under the hand's fingertip, by name; empty when it points at none.
  std::string KeyUnderTheHand() {
    engine::GameObject& hand = *play().tutNumbers;
    const auto* follow = hand.GetComponent<scene::till::KeypadHand>();
    const engine::Vec3 c = hand.position();
    const engine::Vec2 tip{c.x - follow->fingertip.x, c.y - follow->fingertip.y};
    for (const auto& key : play().calculator->children())
      if (key->name.starts_with("Key") || key->name.ends_with("Key"))
        if (key->WorldRect().Contains(tip)) return key->name;
    return "";
  }
  std::string LastOneShot() { return core::SoundManager::Instance()->oneshot->lastOneShot(); }
};

TEST_F(TutorialHandsTest, TheKeypadHandWalksThePriceAndGoesToClearAfterAWrongKey) {
  ReachTheKeypad();
  struct Step {
    const char* tap;  // nothing: look before any key
    const char* under;
    bool keypadHand, addHand;
  };
  const Step steps[] = {
      {nullptr, "Key1", true, false},    {"Key1", "Key2", true, false},
      {"Key3", "ClearKey", true, false}, {"ClearKey", "Key1", true, false},
      {"Key1", "Key2", true, false},     {"Key2", "", false, true},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.tap ? s.tap : "(start)");
    if (s.tap) Tap(KeyPath(s.tap));
    EXPECT_EQ(Shown(play().tutNumbers), s.keypadHand);
    EXPECT_EQ(Shown(play().tutAdd), s.addHand);
    if (s.keypadHand) {
      EXPECT_EQ(KeyUnderTheHand(), s.under);
    }
  }
  Tap(KeyPath("AddKey"));
  EXPECT_EQ(Calc().Cost(), 12);
  EXPECT_FALSE(Shown(play().tutNumbers));
  EXPECT_FALSE(Shown(play().tutAdd));
}

TEST_F(TutorialHandsTest, ARefusedPriceSaysUhOhShakesAndFlashesTheDisplay) {
  ReachTheKeypad();
  engine::GameObject& display = Get(KeyPath("Display"));
  const float restX = display.localPosition.x;
  const engine::Color restColor = display.GetComponent<engine::Image>()->color;

  Tap(KeyPath("Key9"));
  Tap(KeyPath("AddKey"));
  EXPECT_EQ(Calc().POSMachineText->text, "Incorrect Price Entered");
  EXPECT_EQ(LastOneShot(), "uhOh");
  // Seen in the same frame: moved off its place and redder than it was.
  EXPECT_NE(display.localPosition.x, restX);
  const engine::Color now = display.GetComponent<engine::Image>()->color;
  EXPECT_GT(now.r - now.g, restColor.r - restColor.g);
  // The hand starts the price again.
  EXPECT_TRUE(Shown(play().tutNumbers));
  EXPECT_EQ(KeyUnderTheHand(), "Key1");

  StepSeconds(1);
  EXPECT_FALSE(display.GetComponent<scene::ShakeFlash>()->playing());
  EXPECT_EQ(display.localPosition.x, restX);
  EXPECT_EQ(display.GetComponent<engine::Image>()->color, restColor);

  // The right price keeps its own sounds.
  Tap(KeyPath("Key1"));
  Tap(KeyPath("Key2"));
  Tap(KeyPath("AddKey"));
  EXPECT_EQ(Calc().Cost(), 12);
  EXPECT_NE(LastOneShot(), "uhOh");
  EXPECT_FALSE(display.GetComponent<scene::ShakeFlash>()->playing());
}

TEST(SlidingHand, ARoundPressesCarriesLiftsAndRests) {
  const engine::Vec2 a{0, 0}, b{100, -50};
  using Hand = scene::SlidingHand;
  EXPECT_EQ(Hand::PoseAt(0, a, b).at, a);
  EXPECT_LT(Hand::PoseAt(0, a, b).alpha, 0.01f);
  const Hand::Pose carried = Hand::PoseAt(0.35 + 0.55, a, b);  // halfway across
  EXPECT_NEAR(carried.at.x, 50, 0.5);
  EXPECT_NEAR(carried.at.y, -25, 0.5);
  EXPECT_EQ(carried.alpha, 1);
  EXPECT_EQ(Hand::PoseAt(1.5, a, b).at, b);
  EXPECT_LT(Hand::PoseAt(2.0, a, b).alpha, 0.01f);  // gone before the next round
  EXPECT_EQ(Hand::PoseAt(Hand::kRoundSeconds + 0.1, a, b).at, a);
}

// Hidden mid-slide and shown again, a hand starts its round afresh on the thing, seen from its
// first frame; while it slides, alone on the screen, the window must not fall asleep on it.
TEST(SlidingHand, ShownAgainItStartsOnTheThingAndKeepsTheScreenMoving) {
  engine::Scene scene;
  engine::GameObject& hand = scene.CreateObject("Hand");
  auto& image = hand.AddComponent<engine::Image>();
  auto& slide = hand.AddComponent<scene::SlidingHand>();
  slide.from = {0, 0};
  slide.to = {400, 0};
  auto step = [&](int frames) {
    for (int f = 0; f < frames; ++f) scene.Frame(1.0f / 60, {});
  };
  // From the fingertip's point to the start of the slide.
  auto offStart = [&] {
    const engine::Vec3 at = hand.position();
    return std::hypot(at.x - slide.fingertip.x * hand.localScale.x,
                      at.y - slide.fingertip.y * hand.localScale.y);
  };
  step(60);  // 1 s: halfway across
  ASSERT_GT(offStart(), 100);
  EXPECT_EQ(scene.SecondsUntilDue(), 0) << "a sliding hand lets the window sleep";
  hand.SetActive(false);
  step(1);
  EXPECT_GT(scene.SecondsUntilDue(), 0) << "nothing else moves";
  hand.SetActive(true);
  step(1);
  EXPECT_LT(offStart(), 5) << "shown again mid-slide";
  EXPECT_GT(image.color.a, 0) << "not seen in its first frame";
  EXPECT_EQ(scene.SecondsUntilDue(), 0);
}

// With less motion the hand does not slide: it fades in on the thing, then where it goes.
TEST(SlidingHand, WithLessMotionItFadesOnTheThingThenWhereItGoes) {
  const engine::Vec2 a{0, 0}, b{100, -50};
  using Hand = scene::SlidingHand;
  const double half = Hand::kRoundSeconds / 2;
  for (double t = 0; t < Hand::kRoundSeconds; t += 0.05) {
    const Hand::Pose pose = Hand::StillPoseAt(t, a, b);
    EXPECT_EQ(pose.at, t < half ? a : b) << t;
    EXPECT_EQ(pose.scale, 1) << t;
  }
  EXPECT_EQ(Hand::StillPoseAt(half / 2, a, b).alpha, 1);
  EXPECT_EQ(Hand::StillPoseAt(half * 1.5, a, b).alpha, 1);
  EXPECT_LT(Hand::StillPoseAt(0.01, a, b).alpha, 0.1f);
}

TEST_F(TutorialHandsTest, TheBagHandSlidesFromTheItemToTheBagUntilTheItemIsDragged) {
  ReachTheKeypad();
  Tap(KeyPath("Key1"));
  Tap(KeyPath("Key2"));
  Tap(KeyPath("AddKey"));
  ASSERT_TRUE(Shown(play().tutItem));
  StepSeconds(0.8);  // the bag has slid onto the counter
  engine::GameObject& hand = *play().tutItem;
  engine::GameObject& bag = *play().shopingBag;
  engine::GameObject* item = ItemOnBelt();
  ASSERT_NE(item, nullptr);
  const engine::Vec2 tip = hand.GetComponent<scene::SlidingHand>()->fingertip;
  // From the hand's fingertip to the object's centre.
  auto distance = [&](const engine::GameObject& h, const engine::GameObject& o) {
    const engine::Vec3 d = h.position() - o.position();
    return std::hypot(d.x - tip.x * h.localScale.x, d.y - tip.y * h.localScale.y);
  };
  auto seen = [&] { return hand.GetComponent<engine::Image>()->color.a > 0; };
  // Round after round: near the item, then near the bag, then back at the item.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    for (int f = 0; f < 3 * 60 && seen(); ++f) Step();   // the rest between rounds
    for (int f = 0; f < 3 * 60 && !seen(); ++f) Step();  // the next round begins
    ASSERT_TRUE(seen());
    EXPECT_LT(distance(hand, *item), 20);
    StepSeconds(1.5);
    EXPECT_LT(distance(hand, bag), 20);
    EXPECT_GT(distance(hand, *item), 300);
  }
  Drag(item->Path(), bag.Path());
  EXPECT_FALSE(Shown(play().tutItem));
}

}  // namespace
}  // namespace testing_game
