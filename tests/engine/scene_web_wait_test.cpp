// A routine's wait for a web answer: it ends when the answer comes or, given a patience, once
// that many real seconds have passed unanswered, never on game time; while it lasts the scene
// says it is waiting for the web, which a headless run holds its clock on.
#include <memory>
#include <string>
#include <vector>

#include "engine/scene_fixture.h"

namespace {

class Host : public engine::Behaviour<Host> {
 public:
  static constexpr const char* kTypeName = "Host";
};

class WebWaits : public testing_engine::SceneFixture {
 protected:
  void SetUp() override {
    scene.SetRealClock([this] { return realNow; });
  }
  void Answer() { request->done = true; }

  double realNow = 100;
  Host& host = scene.CreateObject("Host").AddComponent<Host>();
  std::shared_ptr<engine::WebResult> request = std::make_shared<engine::WebResult>();
  std::vector<std::string> steps;
};

// Waits with a patience of `patience` real seconds, then, if it gave up, for the answer itself.
engine::Routine Fetch(const std::shared_ptr<engine::WebResult>& request, double patience,
                      std::vector<std::string>& steps) {
  const bool answered = co_await engine::WaitWeb{request, patience};
  steps.push_back(answered ? "answered" : "gave up");
  if (answered) co_return;
  co_await engine::WaitWeb{request};
  steps.push_back("late answer");
}

TEST_F(WebWaits, AnAnswerInTimeEndsTheWaitInTheNextFrame) {
  host.StartRoutine("fetch", Fetch(request, 3, steps));
  EXPECT_TRUE(scene.WaitingForWeb());
  realNow += 1;
  Answer();
  EXPECT_FALSE(scene.WaitingForWeb());
  Step();
  EXPECT_EQ(steps, (std::vector<std::string>{"answered"}));
  EXPECT_EQ(host.RunningRoutines("fetch"), 0);
}

TEST_F(WebWaits, PatienceRunsOnRealTimeThenTheRoutineWaitsOnForTheAnswer) {
  host.StartRoutine("fetch", Fetch(request, 3, steps));
  // Ten seconds of game time with the real clock standing: still waiting.
  for (int i = 0; i < 600; ++i) Step();
  EXPECT_TRUE(steps.empty());
  EXPECT_TRUE(scene.WaitingForWeb());
  realNow += 2.9;
  Step();
  EXPECT_TRUE(steps.empty());
  realNow += 0.2;
  EXPECT_FALSE(scene.WaitingForWeb()) << "the patience ran out: nothing to hold the clock for";
  Step();
  EXPECT_EQ(steps, (std::vector<std::string>{"gave up"}));
  EXPECT_TRUE(scene.WaitingForWeb()) << "the second wait has no patience";
  Answer();
  Step();
  EXPECT_EQ(steps, (std::vector<std::string>{"gave up", "late answer"}));
  EXPECT_FALSE(scene.WaitingForWeb());
}

TEST_F(WebWaits, AStoppedRoutineWaitsForNothing) {
  host.StartRoutine("fetch", Fetch(request, 0, steps));
  EXPECT_TRUE(scene.WaitingForWeb());
  host.StopRoutines("fetch");
  EXPECT_FALSE(scene.WaitingForWeb());
}

}  // namespace
