// How long a still window may sleep: until the earliest timed callback or routine wait, in
// real seconds (the time scale counts), not at all while something moves or waits for a frame,
// and for ever while play is paused or nothing is pending.
#include <cmath>
#include <limits>

#include "engine/scene_fixture.h"

namespace {

class Host : public engine::Behaviour<Host> {
 public:
  static constexpr const char* kTypeName = "Host";
};

class Due : public testing_engine::SceneFixture {
 protected:
  Due() { Step(); }  // the host's first frame is behind it
  Host& host = scene.CreateObject("Host").AddComponent<Host>();
};

// Moves for a number of frames, telling the scene so as tweens and animations do.
class Mover : public engine::Behaviour<Mover> {
 public:
  static constexpr const char* kTypeName = "Mover";
  int framesLeft = 30;
  void Update() override {
    if (framesLeft-- > 0) scene().RegisterBusy();
  }
};

engine::Routine WaitFor(double seconds) {
  co_await engine::WaitSeconds{seconds};
}

engine::Routine NextFrameForEver() {
  for (;;) co_await engine::WaitNextFrame{};
}

TEST_F(Due, TheEarliestCallbackOrWaitInRealSeconds) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(scene.SecondsUntilDue(), kInf);
  host.InvokeRepeating("coins", 2, 2, [] {});
  host.StartRoutine("swap", WaitFor(3));
  EXPECT_NEAR(scene.SecondsUntilDue(), 2, 1e-6);
  scene.SetTimeScale(2);  // the game runs twice as fast: due in half the real time
  EXPECT_NEAR(scene.SecondsUntilDue(), 1, 1e-6);
  scene.SetTimeScale(0);  // paused: nothing comes due
  EXPECT_EQ(scene.SecondsUntilDue(), kInf);
  scene.SetTimeScale(1);
  Step(60);  // a second later
  EXPECT_NEAR(scene.SecondsUntilDue(), 1, 1e-3);
  host.CancelInvoke("coins");
  EXPECT_NEAR(scene.SecondsUntilDue(), 2, 1e-3);  // only the routine is left
}

TEST_F(Due, AnythingMovingOrWaitingForAFrameKeepsTheWindowAwake) {
  host.InvokeRepeating("coins", 2, 2, [] {});
  host.StartRoutine("poll", NextFrameForEver());
  EXPECT_EQ(scene.SecondsUntilDue(), 0);
  host.StopRoutines("poll");
  Step();
  EXPECT_GT(scene.SecondsUntilDue(), 1);

  scene.CreateObject("Pulse").AddComponent<Mover>();
  EXPECT_EQ(scene.SecondsUntilDue(), 0) << "its first frame is still to run";
  Step(2);
  EXPECT_EQ(scene.SecondsUntilDue(), 0) << "moving";
  Step(60);
  EXPECT_GT(scene.SecondsUntilDue(), 0) << "it has come to rest";

  Press({640, 360});
  EXPECT_EQ(scene.SecondsUntilDue(), 0) << "a finger is down";
}

}  // namespace
