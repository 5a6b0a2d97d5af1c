// Timed routines and timed callbacks, by name, in game time.
#include <algorithm>
#include <chrono>
#include <limits>

#include "engine/scene.h"
#include "engine/turn_device_picture.h"

namespace engine {

namespace {
double gRoutineNow = 0;
long long gFrame = 0;
double gRealNow = 0;
// Due times are compared with a little slack so that 0.1 + 0.1 + ... lands on its frame.
constexpr double kSlack = 1e-7;
}  // namespace

double RoutineNow() {
  return gRoutineNow;
}
long long CurrentFrame() {
  return gFrame;
}
double RoutineRealNow() {
  return gRealNow;
}

double Scene::RealNow() const {
  if (realClock_) return realClock_();
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

bool Scene::WebAnswered(const WaitState& w) const {
  if (!w.web || w.web->done.load(std::memory_order_acquire)) return true;
  return w.patience > 0 && RealNow() - w.since >= w.patience;
}

bool Scene::WaitingForWeb() const {
  for (const auto& e : routines_) {
    if (e->stopped || e->routine.Done()) continue;
    const WaitState& w = const_cast<Routine&>(e->routine).Wait();
    if (w.kind == WaitState::Kind::Web && !WebAnswered(w)) return true;
  }
  return false;
}

void Component::StartRoutine(const std::string& name, Routine routine) {
  if (!routine.Valid() || owner_ == nullptr) return;
  Scene& s = scene();
  // A routine cannot run on an object that is not in play.
  if (!owner_->activeInHierarchy()) return;
  auto entry =
      std::make_unique<Scene::RoutineEntry>(Scene::RoutineEntry{this, name, std::move(routine)});
  Scene::RoutineEntry* e = entry.get();
  s.routines_.push_back(std::move(entry));
  // The first wait counts from this scene's clock: the globals may still hold the time of a
  // scene that ran before this one, or the due time of the routine that starts this one.
  double savedNow = gRoutineNow;
  long long savedFrame = gFrame;
  gRoutineNow = s.time_.time;
  gFrame = s.time_.frame;
  gRealNow = s.RealNow();
  e->running = true;
  e->routine.Resume();
  e->running = false;
  gRoutineNow = savedNow;
  gFrame = savedFrame;
}

void Component::StopRoutines(const std::string& name) {
  if (owner_ == nullptr) return;
  for (auto& e : scene().routines_)
    if (e->owner == this && e->name == name) e->stopped = true;
}

void Component::StopAllRoutines() {
  if (owner_ == nullptr) return;
  for (auto& e : scene().routines_)
    if (e->owner == this) e->stopped = true;
}

int Component::RunningRoutines(const std::string& name) const {
  if (owner_ == nullptr) return 0;
  int n = 0;
  for (auto& e : scene().routines_)
    if (e->owner == this && e->name == name && !e->stopped && !e->routine.Done()) ++n;
  return n;
}

void Component::Invoke(const std::string& name, float delay, std::function<void()> fn) {
  if (owner_ == nullptr || owner_->destroyed()) return;
  Scene& s = scene();
  s.invokes_.push_back(std::make_unique<Scene::InvokeEntry>(
      Scene::InvokeEntry{this, name, s.time_.time + delay, -1.0f, std::move(fn)}));
}

void Component::InvokeRepeating(const std::string& name, float delay, float period,
                                std::function<void()> fn) {
  if (owner_ == nullptr || owner_->destroyed()) return;
  Scene& s = scene();
  s.invokes_.push_back(std::make_unique<Scene::InvokeEntry>(
      Scene::InvokeEntry{this, name, s.time_.time + delay, std::max(period, 0.0f), std::move(fn)}));
}

void Component::CancelInvoke(const std::string& name) {
  if (owner_ == nullptr) return;
  for (auto& e : scene().invokes_)
    if (e->owner == this && e->name == name) e->cancelled = true;
}

void Component::CancelInvoke() {
  if (owner_ == nullptr) return;
  for (auto& e : scene().invokes_)
    if (e->owner == this) e->cancelled = true;
}

bool Component::IsInvoking(const std::string& name) const {
  if (owner_ == nullptr) return false;
  for (auto& e : scene().invokes_)
    if (e->owner == this && e->name == name && !e->cancelled) return true;
  return false;
}

void Scene::RunInvokes() {
  // Callbacks due now, earliest first; those scheduled meanwhile wait for a later frame.
  // Paused at time scale 0, none is due, not even one scheduled with no delay.
  std::vector<InvokeEntry*> due;
  if (time_.timeScale > 0)
    for (auto& e : invokes_)
      if (!e->cancelled && e->due <= time_.time + kSlack) due.push_back(e.get());
  std::stable_sort(due.begin(), due.end(), [](auto* a, auto* b) { return a->due < b->due; });
  for (InvokeEntry* e : due) {
    if (e->cancelled || e->owner->gameObject().destroyed()) continue;
    double saved = gRoutineNow;
    gRoutineNow = e->due;
    if (e->period >= 0) {
      // A zero period would call every frame; never more often than that.
      e->due += e->period > 0 ? e->period : 1e-9;
      if (e->due <= time_.time) e->due = time_.time + e->period;
    } else {
      e->cancelled = true;
    }
    auto fn = e->fn;  // the callback may cancel or schedule others
    fn();
    gRoutineNow = saved;
  }
  invokes_.erase(
      std::remove_if(invokes_.begin(), invokes_.end(), [](auto& e) { return e->cancelled; }),
      invokes_.end());
}

void Scene::RunRoutines(bool endOfFrame) {
  // Paused at time scale 0, every wait stands still, whatever it waits for.
  std::size_t count = time_.timeScale > 0 ? routines_.size() : 0;
  for (std::size_t i = 0; i < count; ++i) {
    RoutineEntry* e = routines_[i].get();
    if (e->stopped || e->routine.Done()) continue;
    WaitState& w = e->routine.Wait();
    bool ready = false;
    double now = time_.time;
    switch (w.kind) {
      case WaitState::Kind::Seconds:
        ready = !endOfFrame && w.until <= time_.time + kSlack;
        now = w.until;
        break;
      case WaitState::Kind::NextFrame:
        ready = !endOfFrame && w.frame < time_.frame;
        break;
      case WaitState::Kind::EndOfFrame:
        ready = endOfFrame;
        break;
      case WaitState::Kind::Web:
        ready = !endOfFrame && w.web && WebAnswered(w);
        break;
      case WaitState::Kind::None:
        ready = !endOfFrame;
        break;
    }
    if (!ready) continue;
    double saved = gRoutineNow;
    gRoutineNow = now;
    gRealNow = RealNow();
    e->running = true;
    e->routine.Resume();
    e = routines_[i].get();  // the list may have grown
    e->running = false;
    gRoutineNow = saved;
  }
  routines_.erase(
      std::remove_if(routines_.begin(), routines_.end(),
                     [](auto& e) { return !e->running && (e->stopped || e->routine.Done()); }),
      routines_.end());
}

bool Scene::Busy(double horizon) const {
  // Upright, the picture that asks to turn the device never changes, and play stands still.
  if (IsPortrait(screen_)) return false;
  if (pointerHeld_ || busyMarks_ > 0) return true;
  if (touchedAt_ >= 0 && time_.unscaledTime - touchedAt_ < kRippleSeconds) return true;
  for (auto& e : routines_) {
    if (e->stopped || e->routine.Done() || time_.timeScale <= 0) continue;
    const WaitState& w = const_cast<Routine&>(e->routine).Wait();
    if (w.kind != WaitState::Kind::Seconds) return true;
    if (time_.timeScale > 0 && w.until <= time_.time + horizon) return true;
  }
  for (auto& e : invokes_)
    if (!e->cancelled && time_.timeScale > 0 && e->due <= time_.time + horizon) return true;
  return false;
}

double Scene::SecondsUntilDue() const {
  double soonest = std::numeric_limits<double>::infinity();
  // Upright, play stands still under an unchanging picture until the device is turned.
  if (IsPortrait(screen_)) return soonest;
  if (pointerHeld_ || busyMarks_ > 0 || !startQueue_.empty() || !doomed_.empty()) return 0;
  if (touchedAt_ >= 0 && time_.unscaledTime - touchedAt_ < kRippleSeconds) return 0;
  // Paused, every wait stands still: nothing comes due until something else happens.
  if (time_.timeScale <= 0) return soonest;
  for (auto& e : routines_) {
    if (e->stopped || e->routine.Done()) continue;
    const WaitState& w = const_cast<Routine&>(e->routine).Wait();
    if (w.kind != WaitState::Kind::Seconds) return 0;
    soonest = std::min(soonest, (w.until - time_.time) / time_.timeScale);
  }
  for (auto& e : invokes_)
    if (!e->cancelled) soonest = std::min(soonest, (e->due - time_.time) / time_.timeScale);
  return std::max(0.0, soonest);
}

void Scene::Frame(float unscaledDelta, const std::vector<backend::InputEvent>& events) {
  time_.frame++;
  gFrame = time_.frame;
  voice.SetFrame(time_.frame);
  time_.unscaledDeltaTime = unscaledDelta;
  time_.unscaledTime += unscaledDelta;
  // Play stands still while the device is held upright and the game cannot be seen.
  time_.deltaTime = IsPortrait(screen_) ? 0.0f : unscaledDelta * time_.timeScale;
  time_.time += time_.deltaTime;
  gRoutineNow = time_.time;
  busyMarks_ = 0;

  RunStarts();
  DispatchInput(events);
  SolveContacts();
  RunUpdates();
  RunInvokes();
  RunRoutines(false);
  if (drawEveryFrame_)
    BuildDrawList();
  else
    drawDirty_ = true;
  RunRoutines(true);
  FlushDestroyed();
  gRoutineNow = time_.time;
}

void Scene::RunUpdates() {
  // Listed first: an update may switch objects on and off, or destroy them, as it runs.
  RefreshOrders();
  updateList_.clear();
  std::size_t kept = 0;
  for (Component* c : startedOrder_) {
    // Out of play, or it said it does nothing every frame (it is never asked again then).
    if (!c->updates_ || !c->enabled_ || !c->owner_->activeInHierarchy_) {
      c->inUpdateOrder_ = false;
      continue;
    }
    startedOrder_[kept++] = c;
    updateList_.push_back(c);
  }
  startedOrder_.resize(kept);
  // A destroyed object is never active in the hierarchy.
  for (Component* c : updateList_)
    if (c->enabled_ && c->owner_->activeInHierarchy_) c->Update();
}

}  // namespace engine
