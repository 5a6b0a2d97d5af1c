#pragma once
#include <chrono>
#include <functional>
#include <vector>

#include "app/app_options.h"
#include "app/game_host.h"
#include "engine/backend/backend.h"

namespace app {

// Presents frames and remembers the last one shown, so that an unchanged picture is not
// drawn again.
class Presenter {
 public:
  explicit Presenter(GameHost& host) : host_(host) {}
  void Present();
  bool Showing(const engine::backend::Frame& frame) const { return hasShown_ && shown_ == frame; }
  // What the window showed is gone (the app was in the background): the next turn draws.
  void Forget() { hasShown_ = false; }

 private:
  GameHost& host_;
  engine::backend::Frame shown_;
  bool hasShown_ = false;
};

// The game on the real clock, one turn at a time. The desktop's loop calls Step over and
// over, waiting in the event queue as long as the last turn allows; a browser calls it once
// per animation frame with no wait, since it must never block.
class RealTimeStepper {
 public:
  using Clock = std::chrono::steady_clock;
  // The clock it reads: the real one, or a test's that moves only when told.
  using Now = std::function<Clock::time_point()>;
  RealTimeStepper(GameHost& host, Presenter& presenter, Now now = &Clock::now);
  // Takes the front end's events (waiting up to `wait` seconds for the first), plays the real
  // time since the last turn (at most a tenth of a second) and shows the picture unless the
  // screen is still. False, with nothing played, once the game has quit.
  bool Step(double wait);
  // How long the next turn may wait for events: a while on a still screen, else nothing.
  double NextWait() const { return nextWait_; }
  // Whether the last turn showed a picture.
  bool Presented() const { return presented_; }
  // An event for the next turn, ahead of the front end's (a bench's finger).
  void AddEvent(const engine::backend::InputEvent& event) { events_.push_back(event); }

 private:
  GameHost& host_;
  Presenter& presenter_;
  Now now_;
  Clock::time_point last_;
  std::vector<engine::backend::InputEvent> events_;
  double nextWait_ = 0;
  bool presented_ = false;
};

// The game in a window, on the real clock, until it is closed or the game quits. A script
// given on the command line plays first, visibly, at 1/60 s a frame. Returns the exit status.
int RunWindow(const AppOptions& options, FrontEnd frontEnd);

}  // namespace app
