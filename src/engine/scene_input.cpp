// Pointer and back key: hit-testing, taps and drags, exactly as a finger would make them.
#include <algorithm>
#include <cmath>

#include "engine/scene.h"
#include "engine/turn_device_picture.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace engine {

namespace {

bool HitsRect(const GameObject& o, Vec2 world) {
  // Squashed to nothing (a pop-up before it grows in) it covers no point; its inverse transform
  // cannot say so.
  Vec2 scale = o.WorldScale();
  if (scale.x == 0 || scale.y == 0) return false;
  Vec2 local = o.InverseTransformPoint(world);
  return std::abs(local.x) <= o.size.x / 2 && std::abs(local.y) <= o.size.y / 2;
}

bool IsRaycastTarget(const GameObject& o) {
  if (auto* img = o.GetComponent<Image>())
    if (img->enabled() && img->raycastTarget) return true;
  if (auto* txt = o.GetComponent<Text>())
    if (txt->enabled() && txt->raycastTarget) return true;
  return false;
}
}  // namespace

Vec2 Scene::ScreenToWorld(Vec2 s) const {
  float scale = std::min(screen_.x / backend::kCanvasWidth, screen_.y / backend::kCanvasHeight);
  if (scale <= 0) scale = 1;
  float offX = (screen_.x - backend::kCanvasWidth * scale) / 2;
  float offY = (screen_.y - backend::kCanvasHeight * scale) / 2;
  float cx = (s.x - offX) / scale;
  float cy = (s.y - offY) / scale;
  return {cx, backend::kCanvasHeight - cy};
}

Vec2 Scene::WorldToScreen(Vec2 w) const {
  float scale = std::min(screen_.x / backend::kCanvasWidth, screen_.y / backend::kCanvasHeight);
  if (scale <= 0) scale = 1;
  float offX = (screen_.x - backend::kCanvasWidth * scale) / 2;
  float offY = (screen_.y - backend::kCanvasHeight * scale) / 2;
  return {w.x * scale + offX, (backend::kCanvasHeight - w.y) * scale + offY};
}

Vec2 Canvas::ScreenToLocal(Vec2 screen) const {
  Vec2 world = scene().ScreenToWorld(screen);
  return gameObject().InverseTransformPoint(world);
}

Vec2 Canvas::LocalToWorld(Vec2 local) const {
  return gameObject().TransformPoint(local);
}

GameObject* Scene::Raycast(Vec2 world) const {
  // The topmost target is the last in drawing order: canvases by sort order, each depth-first.
  // Walking that order backwards (the last canvas first, children last to first, each object
  // after its children) meets the targets topmost first, so the first one hit is the answer.
  std::vector<GameObject*>& canvases = raycastCanvases_;
  canvases.clear();
  for (const auto& root : roots_)
    if (root->activeSelf() && !root->destroyed() && root->GetComponent<Canvas>())
      canvases.push_back(root.get());
  std::stable_sort(canvases.begin(), canvases.end(), [](GameObject* a, GameObject* b) {
    return a->GetComponent<Canvas>()->sortOrder < b->GetComponent<Canvas>()->sortOrder;
  });
  auto topmost = [&](auto& self, GameObject& o) -> GameObject* {
    if (!o.activeSelf() || o.destroyed()) return nullptr;
    for (auto child = o.children().rbegin(); child != o.children().rend(); ++child)
      if (GameObject* hit = self(self, **child)) return hit;
    return IsRaycastTarget(o) && HitsRect(o, world) ? &o : nullptr;
  };
  for (auto c = canvases.rbegin(); c != canvases.rend(); ++c)
    if (GameObject* hit = topmost(topmost, **c)) return hit;
  return nullptr;
}

Component* Scene::FindHandler(GameObject* from, bool drag) const {
  for (GameObject* o = from; o != nullptr; o = o->parent()) {
    for (const auto& c : o->components()) {
      bool wants = drag ? c->WantsDrag() : c->WantsTap();
      if (wants && c->IsActiveAndEnabled()) return c.get();
    }
  }
  return nullptr;
}

void Scene::DispatchInput(const std::vector<backend::InputEvent>& events) {
  using Type = backend::InputEvent::Type;
  backKeyDown_ = false;
  lifecycleNews_ = 0;
  // News of the app's lifecycle first, whatever the device's orientation: a finger held when
  // the app leaves the screen lets go there (the system keeps the touch's end to itself).
  for (const auto& ev : events) {
    switch (ev.type) {
      case Type::WillEnterBackground:
      case Type::DidEnterBackground:
        inBackground_ = true;
        break;
      case Type::WillEnterForeground:
      case Type::DidEnterForeground:
        inBackground_ = false;
        break;
      case Type::Terminating:
      case Type::LowMemory:
        break;
      default:
        continue;
    }
    lifecycleNews_ |= LifecycleBit(ev.type);
  }
  if (inBackground_ && pointerHeld_) {
    tapTarget_ = nullptr;  // let go, not a tap
    PointerUp(WorldToScreen(pointerWorld_));
  }
  // Held upright, the game shows only the picture that asks to turn the device, so nothing a
  // finger or a key does may reach the screens it hides; a finger already down lets go.
  const bool portrait = IsPortrait(screen_);
  if (portrait && pointerHeld_) {
    tapTarget_ = nullptr;  // let go, not a tap on something now hidden
    PointerUp(WorldToScreen(pointerWorld_));
  }
  for (const auto& ev : events) {
    if (portrait && ev.type != backend::InputEvent::Type::Quit) continue;
    switch (ev.type) {
      case backend::InputEvent::Type::PointerDown:
        PointerDown({ev.x, ev.y});
        break;
      case backend::InputEvent::Type::PointerMove:
        PointerMove({ev.x, ev.y});
        break;
      case backend::InputEvent::Type::PointerUp:
        PointerUp({ev.x, ev.y});
        break;
      case backend::InputEvent::Type::BackKey:
        backKeyDown_ = true;
        break;
      case backend::InputEvent::Type::Quit:
        platform.Quit();
        break;
      case backend::InputEvent::Type::Resized:
        break;
      case backend::InputEvent::Type::Key:
        PressKey(ev.key);
        break;
      case Type::WillEnterBackground:
      case Type::DidEnterBackground:
      case Type::WillEnterForeground:
      case Type::DidEnterForeground:
      case Type::Terminating:
      case Type::LowMemory:
        break;  // taken above
    }
  }
}

void Scene::PressKey(char key) {
  // A finger on the screen has the say: a key never cuts into a drag or a press.
  if (key == 0 || pointerHeld_) return;
  GameObject* control = nullptr;
  Walk([&](GameObject& o) {
    if (control != nullptr) return false;
    if (auto* button = o.GetComponent<Button>();
        button && button->key == key && button->IsActiveAndEnabled())
      control = &o;
    return true;
  });
  if (control == nullptr) return;
  // Whatever covers the control (a pop-up over the keypad) takes the tap, as it would a finger's.
  const Vec3 at = control->position();
  const Vec2 screen = WorldToScreen({at.x, at.y});
  PointerDown(screen);
  PointerUp(screen);
}

void Scene::PointerDown(Vec2 screen) {
  if (pointerHeld_) PointerUp(screen);
  pointerHeld_ = true;
  dragging_ = false;
  pressScreen_ = screen;
  pressWorld_ = pointerWorld_ = ScreenToWorld(screen);
  touchedAt_ = time_.unscaledTime;
  GameObject* hit = Raycast(pressWorld_);
  pressed_ = hit;
  tapTarget_ = FindHandler(hit, false);
  dragTarget_ = FindHandler(hit, true);
  PointerEvent ev{screen, pointerWorld_};
  for (GameObject* o = hit; o != nullptr; o = o->parent())
    for (const auto& c : o->components())
      if (c->WantsPointerDown() && c->IsActiveAndEnabled()) c->OnPointerDown(ev);
}

float Scene::DragDistance() const {
  // Window pixels per canvas unit, as the letterbox fits the canvas into the window.
  const float scale =
      std::min(screen_.x / backend::kCanvasWidth, screen_.y / backend::kCanvasHeight);
  if (pixelsPerMm_ <= 0 || scale <= 0) return kMinDragDistance;
  return std::max(kMinDragDistance, kDragMillimetres * pixelsPerMm_ / scale);
}

bool Scene::BeyondTapDistance() const {
  Vec2 d = pointerWorld_ - pressWorld_;
  return std::sqrt(d.x * d.x + d.y * d.y) > DragDistance();
}

namespace {
// True when `a` is drawn before `b` on the same canvas: outside `b`, and earlier in the walk
// from the root (an object that holds `b` is no object beneath it).
bool DrawnBefore(const GameObject& a, const GameObject& b) {
  std::vector<const GameObject*> pa, pb;  // from the object up to its root
  for (const GameObject* o = &a; o != nullptr; o = o->parent()) pa.push_back(o);
  for (const GameObject* o = &b; o != nullptr; o = o->parent()) pb.push_back(o);
  if (pa.back() != pb.back()) return false;
  std::size_t ia = pa.size() - 1, ib = pb.size() - 1;
  while (ia > 0 && ib > 0 && pa[ia - 1] == pb[ib - 1]) --ia, --ib;
  if (ia == 0 || ib == 0) return false;  // one holds the other
  const GameObject* aSide = pa[ia - 1];
  const GameObject* bSide = pb[ib - 1];
  for (const auto& child : pa[ia]->children()) {
    if (child.get() == aSide) return true;
    if (child.get() == bSide) return false;
  }
  return false;
}
}  // namespace

void Scene::AddCard(const ObjectRef& card) {
  cards_.erase(std::remove_if(cards_.begin(), cards_.end(),
                              [&](const ObjectRef& c) { return c.get() == nullptr; }),
               cards_.end());
  for (const ObjectRef& c : cards_)
    if (c.get() == card.get()) return;
  cards_.push_back(card);
}

bool Scene::UnderCover(const GameObject& object) const {
  for (const ObjectRef& ref : cards_) {
    const GameObject* card = ref.get();
    if (card != nullptr && card->activeInHierarchy() && DrawnBefore(object, *card)) return true;
  }
  if (covers_.empty()) return false;
  auto sortOrderOf = [](const GameObject& o) {
    const GameObject* root = &o;
    while (root->parent() != nullptr) root = root->parent();
    const auto* canvas = root->GetComponent<Canvas>();
    return canvas != nullptr ? canvas->sortOrder : 0;
  };
  int mine = -1;
  for (const ObjectRef& ref : covers_) {
    const GameObject* cover = ref.get();
    if (cover == nullptr || !cover->activeInHierarchy()) continue;
    if (mine < 0) mine = sortOrderOf(object);
    if (sortOrderOf(*cover) > mine) return true;
  }
  return false;
}

bool Scene::CoverShown() const {
  for (const ObjectRef& ref : covers_) {
    const GameObject* cover = ref.get();
    if (cover != nullptr && cover->activeInHierarchy()) return true;
  }
  return false;
}

void Scene::HoldTaps(Component& holder) {
  Component* before = tapHolder_.get();
  tapHolder_ = &holder;
  if (before != nullptr && before != &holder) before->OnHoldCancelled();
}

void Scene::ReleaseTaps(const Component& holder) {
  if (tapHolder_.get() == &holder) tapHolder_ = nullptr;
}

void Scene::PointerMove(Vec2 screen) {
  pointerWorld_ = ScreenToWorld(screen);
  if (!pointerHeld_) return;
  PointerEvent ev{screen, pointerWorld_};
  // A finger may wobble and slide over a control as far as it likes: the tap is judged where
  // it lifts. Only a press on something draggable that slides past the drag distance stops
  // being a tap, and becomes the drag.
  Component* drag = dragTarget_.get();
  if (drag == nullptr || !drag->IsActiveAndEnabled()) {
    if (dragging_) dragging_ = false;
    return;
  }
  if (!dragging_) {
    if (!BeyondTapDistance()) return;
    dragging_ = true;
    tapTarget_ = nullptr;
    // A piece lifted by a tap goes back before anything is dragged, itself included, so the
    // drag starts from its place.
    if (Component* holder = tapHolder_.get()) {
      tapHolder_ = nullptr;
      holder->OnHoldCancelled();
    }
    drag->OnDragBegin(ev);
    drag = dragTarget_.get();
    if (drag == nullptr || !drag->IsActiveAndEnabled()) return;
  }
  drag->OnDragMove(ev);
}

void Scene::PointerUp(Vec2 screen) {
  if (!pointerHeld_) return;
  pointerWorld_ = ScreenToWorld(screen);
  PointerEvent ev{screen, pointerWorld_};
  pointerHeld_ = false;
  if (dragging_) {
    dragging_ = false;
    if (Component* drag = dragTarget_.get(); drag && drag->IsActiveAndEnabled())
      drag->OnDragEnd(ev);
  } else {
    // A lifted piece hears the tap first: on its target it completes the move, elsewhere it
    // goes back and the tap carries on to what it landed on.
    bool held = false;
    if (Component* holder = tapHolder_.get()) {
      if (holder->IsActiveAndEnabled()) {
        held = holder->OnHeldTap(ev);
      } else {
        tapHolder_ = nullptr;
      }
    }
    // A tap counts when the finger lifts over the same control it pressed.
    if (Component* tap = tapTarget_.get(); !held && tap && tap->IsActiveAndEnabled())
      if (FindHandler(Raycast(pointerWorld_), false) == tap) tap->OnTap(ev);
  }
  if (GameObject* p = pressed_.get())
    for (const auto& c : p->components())
      if (c->WantsPointerDown() && c->IsActiveAndEnabled()) c->OnPointerUp(ev);
  pressed_ = nullptr;
  tapTarget_ = nullptr;
  dragTarget_ = nullptr;
}

}  // namespace engine
