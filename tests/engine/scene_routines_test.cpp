// Timed routines and timed callbacks: named stopping, exact game time across chained waits,
// and standing still while the game is paused at time scale 0.
#include <memory>
#include <string>
#include <vector>

#include "engine/scene_fixture.h"

namespace {

class Host : public engine::Behaviour<Host> {
 public:
  static constexpr const char* kTypeName = "Host";
};

class Routines : public testing_engine::SceneFixture {
 protected:
  Host& host = scene.CreateObject("Host").AddComponent<Host>();
};

engine::Routine Tick(int& ticks, double every) {
  for (;;) {
    co_await engine::WaitSeconds{every};
    ++ticks;
  }
}

TEST_F(Routines, StartRunsAtOnceUpToTheFirstWait) {
  std::vector<std::string> steps;
  auto routine = [](std::vector<std::string>& out) -> engine::Routine {
    out.push_back("before");
    co_await engine::WaitNextFrame{};
    out.push_back("after");
  };
  host.StartRoutine("greet", routine(steps));
  EXPECT_EQ(steps, (std::vector<std::string>{"before"}));
  Step();
  EXPECT_EQ(steps, (std::vector<std::string>{"before", "after"}));
  EXPECT_EQ(host.RunningRoutines("greet"), 0);
}

TEST_F(Routines, StoppingByNameFromOutsideStopsEveryRoutineOfThatNameOnly) {
  int blinkA = 0, blinkB = 0, walk = 0;
  host.StartRoutine("blink", Tick(blinkA, 0.25));
  host.StartRoutine("blink", Tick(blinkB, 0.25));
  host.StartRoutine("walk", Tick(walk, 0.25));
  Host& other = scene.CreateObject("Other").AddComponent<Host>();
  int otherBlink = 0;
  other.StartRoutine("blink", Tick(otherBlink, 0.25));
  Step(16);
  ASSERT_EQ(blinkA, 1);
  ASSERT_EQ(host.RunningRoutines("blink"), 2);

  host.StopRoutines("blink");
  EXPECT_EQ(host.RunningRoutines("blink"), 0);
  EXPECT_EQ(host.RunningRoutines("walk"), 1);
  Step(60);
  EXPECT_EQ(blinkA, 1);
  EXPECT_EQ(blinkB, 1);
  EXPECT_EQ(walk, 5);
  EXPECT_EQ(otherBlink, 5) << "the same name on another component is not touched";
}

// Stops itself on its third tick; whatever follows up to the next wait still runs.
engine::Routine StopsItself(Host& host, int& ticks, int& afterStop) {
  for (;;) {
    co_await engine::WaitSeconds{0.1};
    ++ticks;
    if (ticks == 3) {
      host.StopRoutines("self");
      ++afterStop;
    }
  }
}

engine::Routine StopsAtOnce(Host& host, int& resumed) {
  host.StopRoutines("quick");
  co_await engine::WaitNextFrame{};
  ++resumed;
}

TEST_F(Routines, StoppingByNameFromInsideEndsAtTheNextWait) {
  int ticks = 0, afterStop = 0, resumed = 0, walk = 0;
  host.StartRoutine("self", StopsItself(host, ticks, afterStop));
  host.StartRoutine("quick", StopsAtOnce(host, resumed));  // in its very first run
  host.StartRoutine("walk", Tick(walk, 0.1));
  Step(60);
  EXPECT_EQ(ticks, 3);
  EXPECT_EQ(afterStop, 1);
  EXPECT_EQ(resumed, 0);
  EXPECT_EQ(host.RunningRoutines("self"), 0);
  EXPECT_EQ(walk, 10);
}

engine::Routine HalfThenEverySecond(engine::Scene& scene, std::vector<long long>& frames) {
  co_await engine::WaitSeconds{0.5};
  for (;;) {
    co_await engine::WaitSeconds{1.0};
    frames.push_back(scene.time().frame);
  }
}

TEST(RoutineClock, ChainedWaitsKeepExactGameTimeWhateverTheFrameStep) {
  // Each tick is due at 1.5, 2.5, 3.5, 4.5 game seconds and comes in the first frame at or past
  // that time; counting each wait from the frame that ended the last one would drift later.
  struct Case {
    float step;
    std::vector<long long> frames;
  };
  const Case cases[] = {
      {1.0f / 60, {90, 150, 210, 270}},
      {0.4f, {4, 7, 9, 12}},
      {0.3f, {5, 9, 12, 15}},
  };
  for (const Case& c : cases) {
    // A scene of its own each time, as a new game gets: the clock starts again at 0.
    engine::Scene scene;
    Host& host = scene.CreateObject("Host").AddComponent<Host>();
    std::vector<long long> frames;
    host.StartRoutine("tick", HalfThenEverySecond(scene, frames));
    while (scene.time().frame < c.frames.back()) scene.Frame(c.step, {});
    EXPECT_EQ(frames, c.frames) << "frame step " << c.step;
  }
}

TEST(RoutineClock, NextFrameWaitInAFreshSceneResumesInItsFirstFrame) {
  {
    engine::Scene earlier;
    for (int i = 0; i < 100; ++i) earlier.Frame(testing_engine::kFrameStep, {});
  }
  engine::Scene scene;
  Host& host = scene.CreateObject("Host").AddComponent<Host>();
  int resumed = 0;
  auto routine = [](int& out) -> engine::Routine {
    co_await engine::WaitNextFrame{};
    ++out;
  };
  host.StartRoutine("once", routine(resumed));
  scene.Frame(testing_engine::kFrameStep, {});
  EXPECT_EQ(resumed, 1);
}

engine::Routine EveryFrame(int& frames) {
  for (;;) {
    co_await engine::WaitNextFrame{};
    ++frames;
  }
}

TEST_F(Routines, PausedAtTimeScaleZeroNothingTimedMovesAndAllResumesAfter) {
  int ticks = 0, frames = 0, calls = 0, repeats = 0;
  host.StartRoutine("tick", Tick(ticks, 0.5));
  host.StartRoutine("frames", EveryFrame(frames));
  host.Invoke("once", 0.75f, [&] { ++calls; });
  host.InvokeRepeating("beep", 0.25f, 0.25f, [&] { ++repeats; });
  Step(20);  // 1/3 s
  ASSERT_EQ(ticks, 0);
  ASSERT_EQ(repeats, 1);
  ASSERT_EQ(frames, 20);

  scene.SetTimeScale(0);
  host.Invoke("zero", 0, [&] { ++calls; });
  Step(600);
  EXPECT_EQ(ticks, 0);
  EXPECT_EQ(frames, 20);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(repeats, 1);

  // Picks up where it stood: due at 0.5 game seconds, 30 running frames in all.
  scene.SetTimeScale(1);
  Step(9);
  EXPECT_EQ(ticks, 0);
  EXPECT_EQ(repeats, 1);
  EXPECT_EQ(frames, 29);
  EXPECT_EQ(calls, 1) << "only the zero-delay call is due yet";
  Step(1);
  EXPECT_EQ(ticks, 1);
  EXPECT_EQ(repeats, 2);
  Step(15);  // 0.75 s
  EXPECT_EQ(calls, 2);
}

TEST_F(Routines, RepeatingCallbackStopsWhenCancelled) {
  int beeps = 0, rings = 0;
  host.InvokeRepeating("beep", 0.5f, 0.25f, [&] { ++beeps; });
  host.InvokeRepeating("ring", 0.5f, 0.25f, [&] {
    if (++rings == 2) host.CancelInvoke("ring");  // from inside its own call
  });
  Step(60);  // due at 0.5, 0.75, 1.0
  ASSERT_EQ(beeps, 3);
  EXPECT_TRUE(host.IsInvoking("beep"));
  EXPECT_FALSE(host.IsInvoking("ring"));

  host.CancelInvoke("beep");
  EXPECT_FALSE(host.IsInvoking("beep"));
  Step(120);
  EXPECT_EQ(beeps, 3);
  EXPECT_EQ(rings, 2);
}

TEST_F(Routines, OneOffCallbackRunsOnceAtItsTimeInScaledSeconds) {
  int calls = 0;
  scene.SetTimeScale(0.5f);
  host.Invoke("later", 0.5f, [&] { ++calls; });
  Step(59);
  EXPECT_EQ(calls, 0);
  Step(1);  // 0.5 game seconds after one real second
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(host.IsInvoking("later"));
  Step(120);
  EXPECT_EQ(calls, 1);
}

}  // namespace
