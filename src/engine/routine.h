#pragma once
// Timed routines as C++20 coroutines. A routine is a member function returning Routine that
// co_awaits game seconds, the next frame, the end of the frame or a web request. The scene
// resumes it on the main thread; waits count game time and stand still at time scale 0.
#include <atomic>
#include <exception>
#include <memory>
#include <utility>

#include "engine/coroutine.h"
#include "engine/services/web.h"

namespace engine {

struct WaitState {
  enum class Kind { None, Seconds, NextFrame, EndOfFrame, Web };
  Kind kind = Kind::None;
  double until = 0;     // Seconds: game time at which it is due
  long long frame = 0;  // NextFrame: the frame in which it suspended
  std::shared_ptr<WebResult> web;
  double patience = 0;  // Web: real seconds after which it ends unanswered (0: never)
  double since = 0;     // Web: the real clock when it began
};

class Routine {
 public:
  struct promise_type {
    WaitState wait;
    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  bool Valid() const { return static_cast<bool>(handle_); }
  bool Done() const { return !handle_ || handle_.done(); }
  void Resume() { handle_.resume(); }
  WaitState& Wait() { return handle_.promise().wait; }
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }

 private:
  Handle handle_;
};

// The scene's clock as routines see it: the due time of the wait that just ended, so that a
// chain of waits keeps exact game time whatever the frame rate.
double RoutineNow();
long long CurrentFrame();
// The scene's real clock (Scene::RealNow) as the running routine sees it.
double RoutineRealNow();

struct WaitSeconds {
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = {WaitState::Kind::Seconds, RoutineNow() + seconds, 0, nullptr};
  }
  void await_resume() const noexcept {}
};

struct WaitNextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = {WaitState::Kind::NextFrame, 0, CurrentFrame(), nullptr};
  }
  void await_resume() const noexcept {}
};

struct WaitEndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = {WaitState::Kind::EndOfFrame, 0, CurrentFrame(), nullptr};
  }
  void await_resume() const noexcept {}
};

// Holds the request by address only; the routine's own reference is taken on suspending.
// GCC 12 destroys a co_await operand twice when its routine is destroyed while suspended on
// it (an object hidden mid-request), so an owning member here would drop one reference too
// many and free the result under the worker thread still filling it.
// With a patience, the wait also ends when that many real seconds have passed unanswered (a
// slow network must not keep a grown-up waiting); co_await says whether the answer came.
struct WaitWeb {
  const std::shared_ptr<WebResult>* result;
  double patience = 0;
  WaitWeb(const std::shared_ptr<WebResult>& request, double patienceSeconds = 0)
      : result(&request), patience(patienceSeconds) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = {WaitState::Kind::Web, 0, 0, *result, patience, RoutineRealNow()};
  }
  bool await_resume() const noexcept {
    return *result && (*result)->done.load(std::memory_order_acquire);
  }
};

}  // namespace engine
