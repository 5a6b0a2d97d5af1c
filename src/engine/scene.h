#pragma once
// The scene: every object, the game clock, routines and timed callbacks, pointer dispatch,
// trigger contacts, drawing, and the services the game asks of the device.
//
// One frame, always in this order:
//   1. front-end events in (pointer positions, back key)
//   2. first-frame steps (Start) of components that became active since the last frame
//   3. pointer and key dispatch (taps, drag begin/move/end)
//   4. trigger contacts (begin, end) between box colliders, after all movement so far
//   5. every-frame steps (Update; tweens and animations advance here)
//   6. due timed callbacks, then due timed routines
//   7. draw list
//   8. end-of-frame waits
//   9. deferred destruction
// The window and the headless driver run this same function; only the clock and front end
// differ.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/backend/backend.h"
#include "engine/game_object.h"
#include "engine/routine.h"
#include "engine/services/log.h"
#include "engine/services/platform.h"
#include "engine/services/random.h"
#include "engine/services/resources.h"
#include "engine/services/settings_store.h"
#include "engine/services/voice.h"
#include "engine/services/web.h"

namespace engine {

class BoxCollider2D;

struct GameTime {
  double time = 0;          // game seconds, scaled
  double unscaledTime = 0;  // real seconds since start
  float deltaTime = 0;
  float unscaledDeltaTime = 0;
  float timeScale = 1;
  long long frame = 0;
};

class Scene {
 public:
  Scene();
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // The scene being run; the game's single-instance accessors look objects up here.
  static Scene* Current();

  // Services.
  Log log;
  Platform platform;
  Random random;
  Resources resources;
  std::unique_ptr<SettingsStore> settings;
  std::unique_ptr<WebClient> web;
  backend::Audio* audio = nullptr;
  // Spoken lines; the host hands it the front end's audio and the language's bank.
  Voice voice;
  std::string sceneName = "Main";

  // Less motion on screen: pulses, shakes and slides give way to a short fade. The game's own
  // setting and the device's preference (a browser's prefers-reduced-motion, a command-line
  // switch) each ask for it.
  bool reducedMotionSetting = false;
  bool reducedMotionPreferred = false;
  bool ReducedMotion() const { return reducedMotionSetting || reducedMotionPreferred; }

  // Full-screen cards over everything beneath their canvas (a consent card, an ad, a
  // question): what lies under one shown need not move, nor ask for frames.
  void AddCover(const ObjectRef& cover) { covers_.push_back(cover); }
  // A card over its own canvas (a pop-up over the screen beneath it): it covers what that
  // canvas draws before it, not what it holds.
  void AddCard(const ObjectRef& card);
  // True while a cover is shown on a canvas drawn above the one `object` is on, or a card is
  // shown over it on its own canvas.
  bool UnderCover(const GameObject& object) const;
  // True while any cover is shown, whatever canvas it is on.
  bool CoverShown() const;

  GameTime& time() { return time_; }
  void SetTimeScale(float scale) { time_.timeScale = scale < 0 ? 0 : scale; }
  float timeScale() const { return time_.timeScale; }

  // Objects.
  GameObject& CreateObject(const std::string& name, GameObject* parent = nullptr);
  // Copies the tree of `original` under `parent` (keeping local values); handles inside the
  // copy that point into the original tree point into the copy.
  GameObject& Instantiate(const GameObject& original, GameObject* parent);
  // Marks the tree destroyed at once (handles read none); it is removed at the frame's end.
  void Destroy(GameObject& object);
  const std::vector<std::shared_ptr<GameObject>>& roots() const { return roots_; }

  // Active objects only, in hierarchy order.
  GameObject* FindWithTag(const std::string& tag) const;
  std::vector<GameObject*> FindAllWithTag(const std::string& tag) const;
  int CountWithTag(const std::string& tag) const {
    return static_cast<int>(FindAllWithTag(tag).size());
  }
  // Path of names from a root, "Canvas/MainMenu/PlayButton"; active or not.
  GameObject* FindPath(const std::string& path) const;
  template <class T>
  T* FindObjectOfType() const {
    T* found = nullptr;
    Walk([&](GameObject& o) {
      if (found) return false;
      if (auto* t = o.GetComponent<T>()) found = t;
      return true;
    });
    return found;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType() const {
    std::vector<T*> out;
    Walk([&](GameObject& o) {
      for (T* t : o.GetComponents<T>()) out.push_back(t);
      return true;
    });
    return out;
  }
  // Visits active, not destroyed objects depth-first; return false to skip the children. A
  // template rather than a std::function: it runs for every object several times a frame.
  template <class Visit>
  void Walk(const Visit& visit) const {
    for (const auto& root : roots_) WalkFrom(*root, visit);
  }

  // Screen.
  void SetScreenSize(Vec2 pixels) { screen_ = pixels; }
  // How many window pixels make a millimetre of the real screen; 0 when the front end cannot
  // say. A drag starts after about 3 mm, never under kMinDragDistance canvas units.
  void SetPixelsPerMm(float pixels) { pixelsPerMm_ = pixels > 0 ? pixels : 0; }
  static constexpr float kMinDragDistance = 10.0f;
  static constexpr float kDragMillimetres = 3.0f;
  // The slide, in canvas units, that turns a press on something draggable into a drag.
  float DragDistance() const;
  Vec2 ScreenSize() const { return screen_; }
  // Window pixels to world (canvas units, origin bottom-left, y up), letterboxed to 16:9.
  Vec2 ScreenToWorld(Vec2 screen) const;
  Vec2 WorldToScreen(Vec2 world) const;

  // The frame.
  void Frame(float unscaledDelta, const std::vector<backend::InputEvent>& events);
  // The picture of the last frame. A scene that does not draw every frame (headless runs,
  // where nothing is shown) builds it when it is asked for.
  const backend::Frame& LastDrawList() const {
    if (drawDirty_) const_cast<Scene*>(this)->BuildDrawList();
    return drawList_;
  }
  void SetDrawEveryFrame(bool on) { drawEveryFrame_ = on; }
  bool BackKeyDown() const { return backKeyDown_; }
  // The app's place on the device, from the front end's lifecycle events: in the background
  // from a will- or did-enter-background event until a will- or did-enter-foreground one.
  bool InBackground() const { return inBackground_; }
  // This frame brought that lifecycle event (one of InputEvent's lifecycle types); the game
  // acts on it in its every-frame step, as on the back key, in the same frame: a system may
  // give a backgrounded app no further frame.
  bool LifecycleNews(backend::InputEvent::Type type) const {
    return (lifecycleNews_ & LifecycleBit(type)) != 0;
  }
  // True while any tween, animation, routine wait or callback is due within `horizon` game
  // seconds, or the pointer is held: the window then keeps drawing every frame.
  bool Busy(double horizon) const;
  // Real seconds until the scene next needs a frame: 0 while anything moves or waits for a
  // frame (tweens, animations, a held pointer, first frames to run, a routine waiting for the
  // next frame or a web answer); otherwise until the earliest timed callback or routine wait is
  // due; infinity when nothing is pending (or play is paused). A still window sleeps that long.
  double SecondsUntilDue() const;
  // True while a routine waits for a web answer that has not come, and whose patience (if it
  // has one) has not run out. A headless run holds its clock meanwhile, so that the answer
  // lands at the same frame on a fast machine and a loaded one.
  bool WaitingForWeb() const;
  // The real clock (seconds) a web wait's patience runs on: steady time, or a test's own.
  double RealNow() const;
  void SetRealClock(std::function<double()> clock) { realClock_ = std::move(clock); }

  // Pointer state, for the driver and for visual feedback.
  GameObject* PressedObject() const { return pressed_.get(); }
  bool PointerHeld() const { return pointerHeld_; }
  Vec2 PointerWorld() const { return pointerWorld_; }

  // Internal hooks used by components.
  void RegisterBusy() { busyMarks_++; }
  // A piece lifted by a tap takes the next tap (Component::OnHeldTap); one at a time, so a
  // second piece lifted sends the first one back.
  void HoldTaps(Component& holder);
  void ReleaseTaps(const Component& holder);
  Component* TapHolder() const { return tapHolder_.get(); }

 private:
  friend class Component;
  friend class GameObject;
  struct RoutineEntry {
    Component* owner;
    std::string name;
    Routine routine;
    bool stopped = false;
    bool running = false;
  };
  struct InvokeEntry {
    Component* owner;
    std::string name;
    double due;
    float period;  // < 0: once
    std::function<void()> fn;
    bool cancelled = false;
  };

  template <class Visit>
  static void WalkFrom(GameObject& o, const Visit& visit) {
    if (!o.activeSelf_ || o.destroyed_) return;
    if (!visit(o)) return;
    for (const auto& child : o.children_) WalkFrom(*child, visit);
  }
  void RunStarts();
  void DispatchInput(const std::vector<backend::InputEvent>& events);
  void PointerDown(Vec2 screen);
  void PointerMove(Vec2 screen);
  void PointerUp(Vec2 screen);
  // A keyboard key taps the control it belongs to, through the same hit-testing as a finger.
  void PressKey(char key);
  bool BeyondTapDistance() const;
  void SolveContacts();
  void RunUpdates();
  void RunInvokes();
  void RunRoutines(bool endOfFrame);
  bool WebAnswered(const WaitState& w) const;
  void BuildDrawList();
  // A ring that grows from where the finger touched, whatever it touched.
  void DrawTouchRipple();
  void FlushDestroyed();

  GameObject* Raycast(Vec2 world) const;
  Component* FindHandler(GameObject* from, bool drag) const;

  // The two orders below are kept as objects come, go and move and as components start; what
  // joined since they were last used is merged in, in hierarchy order, before they are next
  // used.
  void RefreshOrders();
  // `c` is in play (enabled, its object active): it joins the orders it belongs in, unless it
  // is in them already. The frame's passes drop what they find out of play.
  void List(Component& c);
  // `moved` and everything below it took a new place in the hierarchy: their entries are
  // merged in again at that place.
  void Reorder(const GameObject& moved);
  // Destroyed objects leave the orders and the contacts before they are freed.
  void ForgetDestroyed();
  // True when `a` comes before `b` in a depth-first walk of the scene: a parent before its
  // children, siblings in their parent's order. Climbs from both to their common parent.
  static bool HierarchyBefore(const GameObject* a, const GameObject* b);
  // Where a child goes among its siblings: after every child its parent had before.
  void Append(std::vector<std::shared_ptr<GameObject>>& siblings,
              std::shared_ptr<GameObject> child);

  void OnActivated(GameObject& object);
  void OnDeactivated(GameObject& object);
  void ComponentBecameLive(Component& c);
  void ComponentBecameDead(Component& c);

  std::vector<std::shared_ptr<GameObject>> roots_;
  std::vector<std::shared_ptr<GameObject>> doomed_;
  std::vector<Component*> startQueue_;
  std::vector<Component*> updateList_;  // reused every frame
  // In hierarchy order: the started components that do something every frame, and the enabled
  // colliders, of the objects in play. Each frame still checks the active flags, and drops
  // whatever went out of play; it joins again when it is switched on.
  std::vector<Component*> startedOrder_;
  struct ColliderAt {
    GameObject* object;
    BoxCollider2D* collider;
  };
  std::vector<ColliderAt> colliderOrder_;  // an object's colliders in their own order
  // Entries waiting to be merged into the orders above, and the merge's scratch lists.
  std::vector<Component*> startedToAdd_, startedMerged_;
  std::vector<ColliderAt> collidersToAdd_, collidersMerged_;
  unsigned long long siblingStamp_ = 0;
  std::vector<std::unique_ptr<RoutineEntry>> routines_;
  std::vector<std::unique_ptr<InvokeEntry>> invokes_;
  GameTime time_;
  Vec2 screen_{backend::kCanvasWidth, backend::kCanvasHeight};
  backend::Frame drawList_;
  bool drawEveryFrame_ = true;
  mutable bool drawDirty_ = false;
  bool backKeyDown_ = false;
  static unsigned LifecycleBit(backend::InputEvent::Type type) {
    return 1u << static_cast<unsigned>(type);
  }
  // Lifecycle events of this frame, one bit each, and the place they leave the app in.
  unsigned lifecycleNews_ = 0;
  bool inBackground_ = false;
  long long busyMarks_ = 0;

  // Pointer.
  bool pointerHeld_ = false;
  Vec2 pointerWorld_;
  Vec2 pressWorld_;
  Vec2 pressScreen_;
  ObjectRef pressed_;
  double touchedAt_ = -1;  // real seconds of the last touch; below 0: none yet
  static constexpr double kRippleSeconds = 0.35;
  Handle<Component> tapTarget_;
  Handle<Component> dragTarget_;
  Handle<Component> tapHolder_;
  std::vector<ObjectRef> covers_;
  std::vector<ObjectRef> cards_;
  bool dragging_ = false;
  float pixelsPerMm_ = 0;

  // Contacts: pairs of colliders touching after the last solve. The objects stay allocated
  // while listed here: destroyed ones are taken out before they are freed.
  struct Contact {
    GameObject* a;
    GameObject* b;
  };
  std::vector<Contact> contacts_;
  // Scratch lists of the solve, kept so that a frame allocates nothing.
  struct ContactBox {
    GameObject* object;
    const BoxCollider2D* collider;
    Rect box;
  };
  std::vector<ContactBox> contactBoxes_;
  mutable std::vector<GameObject*> raycastCanvases_;  // the hit test's, kept between taps
  std::vector<Contact> contactsNow_;
  unsigned long long solveStamp_ = 0;
  std::function<double()> realClock_;
};

}  // namespace engine
