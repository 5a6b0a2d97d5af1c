// A headless run's clock stands while a web request is out: HoldForWeb returns only once the
// answer is there (or the wait's patience ran out), so the routine sees it in the next frame
// however long the network took.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "app/game_host.h"
#include "engine/scene.h"

namespace {

class Host : public engine::Behaviour<Host> {
 public:
  static constexpr const char* kTypeName = "Host";
};

engine::Routine Fetch(const std::shared_ptr<engine::WebResult>& request, double patience,
                      int& answeredAtFrame, long long& frame) {
  co_await engine::WaitWeb{request, patience};
  answeredAtFrame = static_cast<int>(frame);
}

TEST(HoldForWeb, WaitsForAnAnswerThatComesFromAnotherThread) {
  engine::Scene scene;
  Host& host = scene.CreateObject("Host").AddComponent<Host>();
  auto request = std::make_shared<engine::WebResult>();
  long long frame = 0;
  int answeredAt = -1;
  host.StartRoutine("fetch", Fetch(request, 0, answeredAt, frame));
  std::thread network([request] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    request->ok = true;
    request->done = true;
  });
  app::HoldForWeb(scene);
  EXPECT_TRUE(request->done.load()) << "the hold ended before the answer came";
  frame = 1;
  scene.Frame(1.0f / 60, {});
  EXPECT_EQ(answeredAt, 1) << "the answer is seen in the frame after the hold";
  network.join();
}

TEST(HoldForWeb, EndsWhenTheWaitsPatienceRunsOut) {
  engine::Scene scene;
  double realNow = 0;
  // Each look at the clock is half a second later.
  scene.SetRealClock([&realNow] { return realNow += 0.5; });
  Host& host = scene.CreateObject("Host").AddComponent<Host>();
  auto request = std::make_shared<engine::WebResult>();
  long long frame = 0;
  int answeredAt = -1;
  host.StartRoutine("fetch", Fetch(request, 3, answeredAt, frame));
  app::HoldForWeb(scene);
  EXPECT_FALSE(request->done.load());
  EXPECT_GE(realNow, 3.0);
  EXPECT_FALSE(scene.log.ContainsError("no answer")) << "the patience, not the last resort";
  frame = 1;
  scene.Frame(1.0f / 60, {});
  EXPECT_EQ(answeredAt, 1);
}

}  // namespace
