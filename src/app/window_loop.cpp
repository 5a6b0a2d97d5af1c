#include "app/window_loop.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <utility>

#include "app/game_host.h"
#include "app/script/frame_driver.h"
#include "app/script/script_runner.h"
#include "app/start_probe.h"

namespace app {

namespace {

using Event = engine::backend::InputEvent;

constexpr float kScriptFrameSeconds = 1.0f / 60.0f;
// A long stall (a dragged window, a suspended laptop) must not jump the game ahead.
constexpr float kMaxFrameSeconds = 0.1f;
// The longest a still window sleeps in the event queue before it looks at the game again.
constexpr double kLongestSleepSeconds = 1.0;
constexpr double kFrameSeconds = 1.0 / 60.0;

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
  RealTimeStepper stepper(host, presenter);
  // The bench's start-up figures, when its run asks for them.
  StartProbe probe;
  double wait = 0;
  long long turns = 0;
  for (;;) {
    if (probe.BeforeTurn(host.scene(), stepper)) wait = 0;
    if (!stepper.Step(wait)) break;
    ++turns;
    if (probe.AfterTurn(stepper, turns)) break;
    wait = stepper.NextWait();
  }
}

}  // namespace

void Presenter::Present() {
  host_.Present();
  shown_ = host_.scene().LastDrawList();
  hasShown_ = true;
}

RealTimeStepper::RealTimeStepper(GameHost& host, Presenter& presenter, Now now)
    : host_(host), presenter_(presenter), now_(std::move(now)), last_(now_()) {}

bool RealTimeStepper::Step(double wait) {
  engine::Scene& scene = host_.scene();
  presented_ = false;
  if (scene.platform.QuitRequested()) return false;
  std::vector<Event>& events = events_;
  host_.video().PollEvents(events, events.empty() ? wait : 0);
  const Clock::time_point now = now_();
  // A stall longer than the planned sleep is cut short; the planned sleep itself is played, so
  // that a callback the window slept towards comes due.
  const float longest =
      static_cast<float>(std::max<double>(kMaxFrameSeconds, wait + kMaxFrameSeconds));
  const float dt = std::min(std::chrono::duration<float>(now - last_).count(), longest);
  last_ = now;
  host_.Frame(dt, events);
  events.clear();
  if (scene.platform.QuitRequested()) return false;
  // Only a changed picture is drawn: the same one again would cost a whole frame for nothing.
  // In the background nothing is drawn (a phone's system forbids it) and the loop sleeps in
  // the event queue until the app is brought back.
  if (scene.InBackground()) {
    presenter_.Forget();
    nextWait_ = kLongestSleepSeconds;
    return true;
  }
  if (!presenter_.Showing(scene.LastDrawList())) {
    presenter_.Present();
    presented_ = true;
  }
  double due = scene.SecondsUntilDue();
  if (host_.MakingSounds()) due = 0;
  if (due > 0) {
    // Still: sleep in the event queue until the next callback or routine is due.
    nextWait_ = std::min(due, kLongestSleepSeconds);
  } else if (presented_) {
    nextWait_ = 0;  // presenting keeps to the display's pace
  } else {
    // Moving but showing nothing new (a wait for the next frame, say): keep the frame rate.
    const double spent = std::chrono::duration<double>(now_() - now).count();
    nextWait_ = std::max(0.0, kFrameSeconds - spent);
  }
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
