#include "app/demo_loop.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "app/game_host.h"
#include "robot/player_robot.h"

namespace app {

namespace {
using Event = engine::backend::InputEvent;
constexpr float kFrameSeconds = 1.0f / 60.0f;

robot::RobotOptions RobotOptionsFor(const AppOptions& options) {
  robot::RobotOptions r = robot::RobotOptions::FlatOut(
      options.category, options.firstLevel > 0 ? options.firstLevel : 1,
      options.lastLevel > 0 ? options.lastLevel : 60);
  r.tapsOnly = options.tapsOnly;
  // Watched in a window, the robot takes its time like a child would.
  if (!options.headless) {
    r.timeShare = 0.3f;
    r.framesPerStep = 12;
  }
  return r;
}

int Report(const robot::PlayerRobot& bot, GameHost& host, const AppOptions& options) {
  if (bot.Succeeded()) {
    std::printf("robot: %d level(s) completed\n", bot.LevelsCompleted());
  } else {
    std::fprintf(
        stderr, "robot: %d level(s) completed, then: %s (last step: %s)\n", bot.LevelsCompleted(),
        bot.Finished() ? bot.Failure().c_str() : "the run was stopped", bot.LastAction().c_str());
  }
  bool files = WriteExitFiles(host, options);
  return bot.Succeeded() && files ? 0 : 1;
}
}  // namespace

int RunDemo(const AppOptions& options, FrontEnd frontEnd) {
  robot::RobotOptions robotOptions = RobotOptionsFor(options);
  // The robot's taps never open the device's browser; its links are only recorded.
  frontEnd.openLink = nullptr;
  if (!frontEnd.video) {
    std::fprintf(stderr, "tinytill: no display for the demo; try --headless\n");
    return 1;
  }
  GameHost host(options, std::move(frontEnd), options.seed.value_or(1));
  robot::PlayerRobot bot(robotOptions);
  long long limit = robotOptions.FrameLimit();

  if (options.headless) {
    host.scene().SetDrawEveryFrame(false);
    for (long long f = 0; f < limit && !bot.Finished(); ++f) {
      HoldForWeb(host.scene());
      host.Frame(kFrameSeconds, bot.Step(host.scene()));
    }
    return Report(bot, host, options);
  }

  // In the window the robot's finger plays; the mouse is ignored, closing the window stops.
  std::vector<Event> fromWindow;
  for (long long f = 0; f < limit && !bot.Finished(); ++f) {
    host.Frame(kFrameSeconds, bot.Step(host.scene()));
    host.Present();
    fromWindow.clear();
    host.video().PollEvents(fromWindow, 0);
    bool closed = host.scene().platform.QuitRequested();
    for (const Event& e : fromWindow) {
      if (e.type == Event::Type::Quit) closed = true;
      if (e.type == Event::Type::Resized) host.ApplyWindowSize();
    }
    if (closed) break;
  }
  return Report(bot, host, options);
}

RobotRun PlayLevelsFlatOut(GameHost& host, int category, int first, int last) {
  const robot::RobotOptions options = robot::RobotOptions::FlatOut(category, first, last);
  robot::PlayerRobot bot(options);
  const long long limit = options.FrameLimit();
  for (long long f = 0; f < limit && !bot.Finished(); ++f)
    host.Frame(kFrameSeconds, bot.Step(host.scene()));
  return {bot.LevelsCompleted(), bot.Succeeded() ? "" : bot.Failure()};
}

}  // namespace app
