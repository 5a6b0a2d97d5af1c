// Tweens on a 1/60 s clock: easing, exact ends, delay, repeats, switching off and on, playing
// backwards, playing by themselves, and copies.
#include "motion/tween.h"

#include <vector>

#include "engine/scene_fixture.h"

namespace {

using motion::Ease;
using motion::Repeat;

constexpr float kNear = 1e-3f;

class Tweens : public testing_engine::SceneFixture {
 protected:
  motion::MoveTween& MakeTween(engine::GameObject& o) {
    auto& t = o.AddComponent<motion::MoveTween>();
    t.from = {0, 10};
    t.to = {100, 10};
    t.duration = 1;
    t.onComplete.push_back(engine::Action::Free([this] { ++completions; }));
    return t;
  }
  float X() const { return cart.localPosition.x; }

  int completions = 0;
  engine::GameObject& cart = scene.CreateObject("Cart");
  motion::MoveTween& tween = MakeTween(cart);
};

TEST_F(Tweens, EasingsAtAQuarterAndAtHalfway) {
  struct Case {
    Ease ease;
    float quarter, half;
  };
  const Case cases[] = {
      {Ease::Linear, 25, 50},
      {Ease::QuadIn, 6.25f, 25},
      {Ease::QuadOut, 43.75f, 75},
  };
  for (const Case& c : cases) {
    tween.ease = c.ease;
    tween.PlayForward();
    Step(15);
    EXPECT_NEAR(X(), c.quarter, kNear) << static_cast<int>(c.ease);
    Step(15);
    EXPECT_NEAR(X(), c.half, kNear) << static_cast<int>(c.ease);
    EXPECT_EQ(cart.localPosition.y, 10);
  }
}

TEST_F(Tweens, EndsOnTheExactEndValueInItsLastFrame) {
  struct Case {
    float duration;
    float step;
    int frames;
  };
  // 1/60 s summed in float falls short of whole seconds, 1/50 s even in double.
  const Case cases[] = {
      {0.25f, 1.0f / 60, 15}, {1, 1.0f / 60, 60},    {2, 1.0f / 60, 120},
      {1, 1.0f / 50, 50},     {0.5f, 1.0f / 30, 15},
  };
  for (const Case& c : cases) {
    tween.duration = c.duration;
    completions = 0;
    tween.PlayForward();
    for (int i = 1; i < c.frames; ++i) scene.Frame(c.step, {});
    EXPECT_LT(X(), 100) << c.duration << " s at " << c.step;
    EXPECT_TRUE(tween.playing()) << c.duration << " s at " << c.step;
    scene.Frame(c.step, {});
    EXPECT_EQ(X(), 100) << c.duration << " s at " << c.step;
    EXPECT_FALSE(tween.playing()) << c.duration << " s at " << c.step;
    EXPECT_EQ(completions, 1) << c.duration << " s at " << c.step;
    Step(30);
    EXPECT_EQ(X(), 100) << c.duration << " s at " << c.step;
    EXPECT_EQ(completions, 1) << c.duration << " s at " << c.step;
  }
}

TEST_F(Tweens, DelayHoldsTheElementBeforeItMoves) {
  cart.localPosition.x = -7;
  tween.delay = 0.5f;
  tween.PlayForward();
  Step(29);
  EXPECT_EQ(X(), -7);
  Step(31);
  EXPECT_NEAR(X(), 50, kNear);
  Step(30);
  EXPECT_EQ(X(), 100);
  EXPECT_EQ(completions, 1);
}

TEST_F(Tweens, RepeatsRunTheCompletionActionsAtEveryEnd) {
  struct Case {
    Repeat repeat;
    float ends[3];
    float thirdIntoSecondRound;
  };
  const Case cases[] = {
      {Repeat::Loop, {100, 100, 100}, 33.333f},
      {Repeat::PingPong, {100, 0, 100}, 66.667f},
  };
  tween.duration = 0.5f;
  for (const Case& c : cases) {
    const int kind = static_cast<int>(c.repeat);
    tween.repeat = c.repeat;
    completions = 0;
    tween.PlayForward();
    Step(30);
    EXPECT_EQ(X(), c.ends[0]) << kind;
    EXPECT_EQ(completions, 1) << kind;
    Step(10);
    EXPECT_NEAR(X(), c.thirdIntoSecondRound, 0.01f) << kind;
    Step(20);
    EXPECT_EQ(X(), c.ends[1]) << kind;
    EXPECT_EQ(completions, 2) << kind;
    Step(30);
    EXPECT_EQ(X(), c.ends[2]) << kind;
    EXPECT_EQ(completions, 3) << kind;
    EXPECT_TRUE(tween.playing()) << kind;
  }
}

TEST_F(Tweens, SwitchedOffItFreezesSwitchedOnItResumes) {
  tween.PlayForward();
  Step(15);
  const float frozen = X();
  EXPECT_NEAR(frozen, 25, kNear);
  tween.SetEnabled(false);
  Step(120);
  EXPECT_EQ(X(), frozen);
  EXPECT_EQ(completions, 0);
  tween.SetEnabled(true);
  Step(15);
  EXPECT_NEAR(X(), 50, kNear);
  Step(30);
  EXPECT_EQ(X(), 100);
  EXPECT_EQ(completions, 1);
}

TEST_F(Tweens, StandsStillAtTimeScaleZero) {
  tween.PlayForward();
  Step(15);
  const float frozen = X();
  scene.SetTimeScale(0);
  Step(120);
  EXPECT_EQ(X(), frozen);
  scene.SetTimeScale(1);
  Step(45);
  EXPECT_EQ(X(), 100);
  EXPECT_EQ(completions, 1);
}

TEST_F(Tweens, PlayReverseRestartsFromTheEndAndSwitchesOn) {
  tween.PlayForward();
  Step(30);
  tween.SetEnabled(false);
  tween.PlayReverse();
  EXPECT_TRUE(tween.enabled());
  EXPECT_FALSE(tween.forward());
  EXPECT_EQ(X(), 100) << "from the end value at once";
  Step(15);
  EXPECT_NEAR(X(), 75, kNear);
  Step(45);
  EXPECT_EQ(X(), 0);
  EXPECT_EQ(completions, 1);

  tween.PlayForward();
  EXPECT_EQ(X(), 0);
  EXPECT_TRUE(tween.forward());
  Step(60);
  EXPECT_EQ(X(), 100);
  EXPECT_EQ(completions, 2);
}

TEST_F(Tweens, PlayOnStartPlaysOnlyAtTheFirstSwitchOn) {
  cart.localPosition.x = -7;
  tween.playOnStart = true;
  tween.SetEnabled(false);
  Step(10);
  EXPECT_EQ(X(), -7);
  EXPECT_FALSE(tween.playing());

  tween.SetEnabled(true);
  Step();
  EXPECT_TRUE(tween.playing());
  EXPECT_TRUE(tween.forward());
  Step(59);
  EXPECT_EQ(X(), 100);
  EXPECT_EQ(completions, 1);

  tween.SetEnabled(false);
  tween.SetEnabled(true);
  Step(30);
  EXPECT_EQ(X(), 100);
  EXPECT_FALSE(tween.playing());
  EXPECT_EQ(completions, 1);
}

TEST_F(Tweens, PlayOnStartBeginsInTheFirstFrame) {
  tween.playOnStart = true;
  cart.localPosition.x = -7;
  EXPECT_EQ(X(), -7);
  Step();
  EXPECT_NEAR(X(), 100.0f / 60, kNear);
}

TEST_F(Tweens, ACopyOfAPlayingTweenStartsAfresh) {
  tween.playOnStart = true;
  tween.repeat = Repeat::PingPong;
  Step(20);
  ASSERT_GT(X(), 30);
  engine::GameObject& copy = scene.Instantiate(cart, nullptr);
  auto* copied = copy.GetComponent<motion::MoveTween>();
  EXPECT_FALSE(copied->playing());
  Step();
  EXPECT_TRUE(copied->playing());
  EXPECT_NEAR(copy.localPosition.x, 100.0f / 60, kNear) << "from the start value, forward";
}

TEST_F(Tweens, EachKindDrivesItsOwnField) {
  cart.localPosition.x = -7;
  auto& scale = cart.AddComponent<motion::ScaleTween>();
  scale.from = {0, 0, 1};
  scale.to = {1.2f, 0.8f, 1};
  scale.duration = 0.25f;
  auto& turn = cart.AddComponent<motion::RotateTween>();
  turn.from = -15;
  turn.to = 15;
  turn.duration = 0.25f;
  turn.ease = Ease::QuadOut;
  scale.PlayForward();
  turn.PlayForward();
  EXPECT_EQ(cart.localScale, (engine::Vec3{0, 0, 1}));
  EXPECT_EQ(cart.localEuler.z, -15);
  Step(15);
  EXPECT_EQ(cart.localScale, (engine::Vec3{1.2f, 0.8f, 1}));
  EXPECT_EQ(cart.localEuler.z, 15);
  EXPECT_EQ(X(), -7) << "the move tween was never played";
}

}  // namespace

namespace {

// A pulse that rests after a few beats ends at its start value and stops asking for frames.
TEST(TweenRepeatLimit, APingPongRestsAfterItsEnds) {
  engine::Scene scene;
  engine::GameObject& o = scene.CreateObject("pulse");
  auto& t = o.AddComponent<motion::ScaleTween>();
  t.from = {1, 1, 1};
  t.to = {2, 2, 1};
  t.duration = 0.5f;
  t.repeat = motion::Repeat::PingPong;
  t.repeatLimit = 4;
  int ends = 0;
  t.onComplete.push_back(engine::Action::Free([&] { ++ends; }));
  t.PlayForward();
  for (int i = 0; i < 60 * 5; ++i) scene.Frame(1.0f / 60, {});
  EXPECT_EQ(ends, 4);
  EXPECT_FALSE(t.playing());
  EXPECT_FLOAT_EQ(o.localScale.x, 1.0f);
  EXPECT_FALSE(scene.Busy(1.0));
}

}  // namespace
