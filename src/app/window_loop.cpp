#include "app/window_loop.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/game_host.h"
#include "app/script/frame_driver.h"
#include "app/script/script_runner.h"

namespace app {

namespace {

using Event = engine::backend::InputEvent;

constexpr float kScriptFrameSeconds = 1.0f / 60.0f;
// A long stall (a dragged window, a suspended laptop) must not jump the game ahead.
constexpr float kMaxFrameSeconds = 0.1f;
// How long an idle window sleeps in the event queue before it looks at the game again.
constexpr double kIdleWaitSeconds = 0.1;

// A script in a window: the script's finger only (the mouse is ignored meanwhile), fixed
// 1/60 s frames, each one shown. Closing the window ends the run.
class WindowScriptDriver final : public script::FrameDriver {
 public:
  WindowScriptDriver(GameHost& host, Presenter& presenter) : host_(host), presenter_(presenter) {}
  engine::Scene& scene() override { return host_.scene(); }
  bool Step(const std::vector<Event>& events) override {
    host_.Frame(kScriptFrameSeconds, events);
    presenter_.Present();
    std::vector<Event> fromWindow;
    host_.video().PollEvents(fromWindow, 0);
    bool closed = false;
    for (const Event& e : fromWindow) {
      if (e.type == Event::Type::Quit) closed = true;
      // Now, so that the script's next finger positions are reckoned in the new size.
      if (e.type == Event::Type::Resized) host_.ApplyWindowSize();
    }
    return !closed;
  }
  bool SaveScreenshot(const std::string& path) override { return host_.SaveScreenshot(path); }

 private:
  GameHost& host_;
  Presenter& presenter_;
};

std::uint64_t ClockSeed() {
  return static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

// Real time, until the window is closed or the game quits. A still screen sleeps in the event
// queue instead of drawing the same picture again; a busy one is paced by the display.
void PlayInteractively(GameHost& host, Presenter& presenter) {
  // Start-up timing (bench/run.sh): the run ends as soon as the first picture is shown.
  const char* exitAfterFirst = std::getenv("TINYTILL_EXIT_AFTER_FIRST_PRESENT");
  const bool exitAfterFirstPresent = exitAfterFirst && std::strcmp(exitAfterFirst, "1") == 0;
  RealTimeStepper stepper(host, presenter);
  double wait = 0;
  while (stepper.Step(wait)) {
    if (exitAfterFirstPresent && stepper.Presented()) break;
    wait = stepper.NextWait();
  }
}

}  // namespace

void Presenter::Present() {
  host_.Present();
  shown_ = host_.scene().LastDrawList();
  hasShown_ = true;
}

RealTimeStepper::RealTimeStepper(GameHost& host, Presenter& presenter)
    : host_(host), presenter_(presenter), last_(Clock::now()) {}

bool RealTimeStepper::Step(double wait) {
  engine::Scene& scene = host_.scene();
  presented_ = false;
  if (scene.platform.QuitRequested()) return false;
  std::vector<Event>& events = events_;
  events.clear();
  host_.video().PollEvents(events, wait);
  Clock::time_point now = Clock::now();
  float dt = std::min(std::chrono::duration<float>(now - last_).count(), kMaxFrameSeconds);
  last_ = now;
  host_.Frame(dt, events);
  if (scene.platform.QuitRequested()) return false;
  // Nothing due within the sleep, counted in game seconds (the game may run faster).
  double horizon = kIdleWaitSeconds * std::max(1.0f, scene.timeScale());
  bool idle = events.empty() && !scene.Busy(horizon) && presenter_.Showing(scene.LastDrawList());
  if (idle) {
    nextWait_ = kIdleWaitSeconds;
    return true;
  }
  presenter_.Present();
  presented_ = true;
  nextWait_ = 0;
  return true;
}

int RunWindow(const AppOptions& options, FrontEnd frontEnd) {
  if (!frontEnd.video) {
    std::fprintf(stderr,
                 "tinytill: there is no display to open the game's window on.\n"
                 "To run without a window, use --headless (see --help).\n");
    return 1;
  }
  GameHost host(options, std::move(frontEnd), options.seed.value_or(ClockSeed()));
  Presenter presenter(host);

  if (!options.scriptPath.empty() || options.frames > 0) {
    WindowScriptDriver driver(host, presenter);
    if (!options.scriptPath.empty()) {
      int status = script::RunScriptFile(options.scriptPath, driver, LogEchoRequested());
      if (status != script::kScriptPassed) {
        if (status == script::kScriptFailed) WriteExitFiles(host, options);
        return status;
      }
    }
    // A number of frames makes a run of fixed length: the window closes after them.
    if (options.frames > 0) {
      for (int i = 0; i < options.frames; ++i)
        if (!driver.Step({})) break;
      return WriteExitFiles(host, options) ? 0 : 1;
    }
  }
  PlayInteractively(host, presenter);
  return WriteExitFiles(host, options) ? 0 : 1;
}

}  // namespace app
