#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/handle.h"
#include "engine/math.h"
#include "engine/routine.h"

namespace engine {

class GameObject;
class Scene;

// Where the pointer is, in window pixels and on the canvas.
struct PointerEvent {
  Vec2 screen;  // window pixels
  Vec2 canvas;  // canvas units, origin bottom-left, y up (world space)
};

// Base of every behaviour on a scene object. The engine calls the hooks; components never
// own other objects, they hold handles.
class Component {
 public:
  Component() = default;
  // Copies carry the settings, never the running state (routines, callbacks, lifecycle).
  Component(const Component& other) : enabled_(other.enabled_), collider_(other.collider_) {}
  Component& operator=(const Component&) = delete;
  virtual ~Component();

  // A copy of this component for a copied object tree (settings only).
  virtual std::unique_ptr<Component> CloneComponent() const = 0;
  virtual const char* TypeName() const = 0;

  GameObject& gameObject() const { return *owner_; }
  bool attached() const { return owner_ != nullptr; }
  Scene& scene() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;

  // Lifecycle, in the order the engine calls them.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Start() {}
  // Most components do nothing every frame; one that has not replaced Update says so the first
  // time it is called, and the frame stops asking it.
  virtual void Update() { updates_ = false; }
  virtual void OnDestroy() {}

  // Pointer: a tap goes to the nearest component up the hierarchy that wants taps; a drag to
  // the nearest that wants drags. Only active and enabled components are asked.
  virtual bool WantsTap() const { return false; }
  virtual bool WantsDrag() const { return false; }
  virtual void OnTap(const PointerEvent&) {}
  virtual void OnDragBegin(const PointerEvent&) {}
  virtual void OnDragMove(const PointerEvent&) {}
  virtual void OnDragEnd(const PointerEvent&) {}
  // A piece lifted by a tap holds the taps: while it does, the next tap anywhere comes here
  // first (return true to keep it from what lies under the finger), and a drag that begins
  // anywhere tells it to go back.
  virtual bool OnHeldTap(const PointerEvent&) { return false; }
  virtual void OnHoldCancelled() {}
  virtual bool WantsPointerDown() const { return false; }
  virtual void OnPointerDown(const PointerEvent&) {}
  virtual void OnPointerUp(const PointerEvent&) {}

  // 2D trigger contacts between box colliders, reported to components of both objects.
  virtual void OnTriggerEnter(GameObject& /*other*/) {}
  virtual void OnTriggerExit(GameObject& /*other*/) {}

  // Timed routines, by name. Starting runs the routine at once up to its first wait.
  void StartRoutine(const std::string& name, Routine routine);
  // Stops every routine of that name on this component; safe from inside the routine itself
  // (it ends at its next wait and runs no further).
  void StopRoutines(const std::string& name);
  void StopAllRoutines();
  int RunningRoutines(const std::string& name) const;

  // Timed callbacks, by name, in game seconds.
  void Invoke(const std::string& name, float delay, std::function<void()> fn);
  void InvokeRepeating(const std::string& name, float delay, float period,
                       std::function<void()> fn);
  void CancelInvoke(const std::string& name);
  void CancelInvoke();
  bool IsInvoking(const std::string& name) const;

 private:
  friend class GameObject;
  friend class Scene;
  friend class BoxCollider2D;
  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool enabledCalled_ = false;
  bool updates_ = true;
  bool collider_ = false;  // a BoxCollider2D: the contact solve lists it while it is in play
  bool inUpdateOrder_ = false;
  bool inColliderOrder_ = false;
  int index_ = -1;
};

// Gives each component type its copy and its name.
template <class Derived, class Base = Component>
class Behaviour : public Base {
 public:
  using Base::Base;
  std::unique_ptr<Component> CloneComponent() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }
  const char* TypeName() const override { return Derived::kTypeName; }
};

// A call wired in the scene: a target component and what to do with it. Copying an object
// tree re-points the target into the copy, as a scene editor's event bindings would.
class Action {
 public:
  Action() = default;
  template <class T, class F>
  static Action To(T* target, F fn) {
    Action a;
    a.target_ = Handle<Component>(static_cast<Component*>(target));
    a.call_ = [fn](Component& c) { fn(static_cast<T&>(c)); };
    return a;
  }
  template <class T, class F>
  static Action To(const Handle<T>& target, F fn) {
    return To<T>(target.get(), fn);
  }
  // Calls that need no target (a log line, a test probe).
  static Action Free(std::function<void()> fn) {
    Action a;
    a.free_ = std::move(fn);
    return a;
  }
  void operator()() const {
    if (free_) {
      free_();
      return;
    }
    if (Component* c = target_.get()) call_(*c);
  }
  explicit operator bool() const { return free_ || call_; }

 private:
  Handle<Component> target_;
  std::function<void(Component&)> call_;
  std::function<void()> free_;
};

using ActionList = std::vector<Action>;
inline void Run(const ActionList& actions) {
  // Copy first: an action may change the list's owner.
  ActionList copy = actions;
  for (const Action& a : copy) a();
}

}  // namespace engine
