// The timer bar's colour: green with more than half the time left, amber below half, red from
// the moment the low-time alarm sounds, on the bar a child sees while the clock runs.
#include <algorithm>
#include <cmath>

#include "checkout_fixture_play.h"
#include "scene/timer_bar_colour.h"

namespace testing_game {
namespace {

TEST(TimerBarColour, ChangesAtHalfAndAtTheAlarm) {
  const struct {
    float fill;
    engine::Color colour;
  } cases[] = {
      {1.0f, scene::kTimerGreen}, {0.5f, scene::kTimerGreen},      {0.49f, scene::kTimerAmber},
      {0.3f, scene::kTimerAmber}, {0.29999992f, scene::kTimerRed},  // the alarm's first tick
      {0.0f, scene::kTimerRed},
  };
  for (const auto& c : cases) EXPECT_EQ(scene::TimerBarColour(c.fill), c.colour) << c.fill;
}

class TimerColourTest : public TillFixture {
 protected:
  engine::Color BarColour() { return play().timerBar->color; }
};

TEST_F(TimerColourTest, TheRunningBarTurnsAmberThenRedAsTheAlarmSounds) {
  checkout::GamePlay& gp = StartLevel(8);
  gp.levelRules.waitTime = 10;
  gp.StartTimer();
  Step();
  EXPECT_EQ(BarColour(), scene::kTimerGreen);
  StepSeconds(4.55);  // four ticks: more than half left
  EXPECT_NEAR(Fill(), 0.6f, 1e-5);
  EXPECT_EQ(BarColour(), scene::kTimerGreen);
  StepSeconds(2);  // six
  EXPECT_NEAR(Fill(), 0.4f, 1e-5);
  EXPECT_EQ(BarColour(), scene::kTimerAmber);
  StepSeconds(1);  // the seventh tick: the alarm
  ASSERT_EQ(LoopClip(), "clock");
  EXPECT_EQ(BarColour(), scene::kTimerRed);
  // Time bought back shows in the colour too.
  gm().icecreams = 1;
  gp.Icecream();
  Step();
  EXPECT_EQ(BarColour(), scene::kTimerGreen);
}

// Colour is never the only cue: at the alarm the clock turns into a shaking alarm clock, and
// with less motion asked for it stays still but still changes.
TEST_F(TimerColourTest, AtTheAlarmTheClockRingsNotOnlyTheColour) {
  checkout::GamePlay& gp = StartLevel(8);
  engine::GameObject& clock = *gp.timer->Find("Clock");
  auto glyph = [&] { return clock.GetComponent<engine::Image>()->glyph; };
  gp.levelRules.waitTime = 10;
  gp.StartTimer();
  StepSeconds(2);
  EXPECT_EQ(glyph(), "⏱️");
  EXPECT_EQ(clock.localEuler.z, 0.0f);
  ASSERT_NE(gp.timer->Find("AlarmMark"), nullptr) << "the track marks where red begins";
  StepSeconds(5.6);  // past the alarm's tick
  ASSERT_LT(Fill(), core::PlayScreen::kAlarmFill);
  EXPECT_EQ(glyph(), "⏰");
  float swing = 0;
  for (int f = 0; f < 20; ++f) {
    Step();
    swing = std::max(swing, std::abs(clock.localEuler.z));
  }
  EXPECT_GT(swing, 5.0f);
  // Paused, the clock stands still with the bar, and asks for no frames under the card.
  gp.PauseButtonCallBack();
  Step(2);
  EXPECT_EQ(glyph(), "⏰");
  EXPECT_EQ(clock.localEuler.z, 0.0f);
  StepSeconds(10);
  EXPECT_EQ(clock.localEuler.z, 0.0f);
  EXPECT_FALSE(scene.Busy(0.1)) << "the paused level keeps the window drawing";
  menus().PopMenu();
  scene.SetTimeScale(1);
  Step(5);
  EXPECT_NE(clock.localEuler.z, 0.0f) << "and rings again when play goes on";
  scene.reducedMotionPreferred = true;
  Step(2);
  EXPECT_EQ(glyph(), "⏰");
  EXPECT_EQ(clock.localEuler.z, 0.0f);
}

}  // namespace
}  // namespace testing_game
