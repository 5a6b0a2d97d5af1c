#include "engine/game_object.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string_view>

#include "engine/scene.h"

namespace engine {

namespace detail {
GameObject* CopyOf(const GameObject& original) {
  return original.copy_;
}
bool IsDestroyed(const GameObject& object) {
  return object.destroyed();
}
Component* ComponentAt(GameObject& object, int index) {
  if (index < 0 || index >= static_cast<int>(object.components_.size())) return nullptr;
  return object.components_[index].get();
}
int IndexOf(const Component& component) {
  const auto& list = component.gameObject().components_;
  for (int i = 0; i < static_cast<int>(list.size()); ++i)
    if (list[i].get() == &component) return i;
  return -1;
}
std::weak_ptr<GameObject> WeakOf(GameObject& object) {
  return object.weak_from_this();
}
}  // namespace detail

GameObject::GameObject(Scene& scene, std::string objectName)
    : name(std::move(objectName)), scene_(&scene) {}

GameObject::~GameObject() = default;

void GameObject::RefreshActiveInHierarchy(bool wholeTree) {
  const bool now =
      activeSelf_ && !destroyed_ && (parent_ == nullptr || parent_->activeInHierarchy_);
  if (now == activeInHierarchy_ && !wholeTree) return;
  activeInHierarchy_ = now;
  for (const auto& child : children_) child->RefreshActiveInHierarchy(wholeTree);
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active || destroyed_) return;
  bool parentActive = parent_ == nullptr || parent_->activeInHierarchy();
  activeSelf_ = active;
  RefreshActiveInHierarchy();
  if (!parentActive) return;
  if (active)
    scene_->OnActivated(*this);
  else
    scene_->OnDeactivated(*this);
}

void GameObject::RefreshDepth() {
  depth_ = parent_ ? parent_->depth_ + 1 : 0;
  for (const auto& child : children_) child->RefreshDepth();
}

GameObject* GameObject::Child(int index) const {
  if (index < 0 || index >= ChildCount()) return nullptr;
  return children_[index].get();
}

int GameObject::SiblingIndex() const {
  const auto& list = parent_ ? parent_->children_ : scene_->roots_;
  for (int i = 0; i < static_cast<int>(list.size()); ++i)
    if (list[i].get() == this) return i;
  return -1;
}

GameObject* GameObject::Find(const std::string& path) const {
  return FindView(path);
}

GameObject* GameObject::FindView(std::string_view rest) const {
  // Asked many times a frame by scripts and the robot: the names are compared in place.
  const GameObject* at = this;
  std::size_t start = 0;
  while (at != nullptr && start <= rest.size()) {
    const std::size_t slash = rest.find('/', start);
    const std::string_view part = rest.substr(
        start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    const GameObject* next = nullptr;
    for (const auto& child : at->children_)
      if (!child->destroyed_ && child->name == part) {
        next = child.get();
        break;
      }
    at = next;
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return const_cast<GameObject*>(at);
}

std::string GameObject::Path() const {
  std::string path = name;
  for (const GameObject* o = parent_; o != nullptr; o = o->parent_) path = o->name + "/" + path;
  return path;
}

void GameObject::SetParent(GameObject* newParent, bool keepWorld) {
  if (newParent == parent_) return;
  bool wasActive = activeInHierarchy();
  Vec3 world = position();
  Vec2 worldScale = WorldScale();
  float worldAngle = WorldAngle();

  auto& from = parent_ ? parent_->children_ : scene_->roots_;
  auto it = std::find_if(from.begin(), from.end(), [&](const auto& p) { return p.get() == this; });
  std::shared_ptr<GameObject> self = *it;
  from.erase(it);
  parent_ = newParent;
  RefreshDepth();
  scene_->Append(newParent ? newParent->children_ : scene_->roots_, std::move(self));
  RefreshActiveInHierarchy();
  scene_->Reorder(*this);

  if (keepWorld) {
    SetPosition(world);
    Vec2 ps = parent_ ? parent_->WorldScale() : Vec2{1, 1};
    localScale.x = ps.x != 0 ? worldScale.x / ps.x : worldScale.x;
    localScale.y = ps.y != 0 ? worldScale.y / ps.y : worldScale.y;
    localEuler.z = worldAngle - (parent_ ? parent_->WorldAngle() : 0.0f);
  }
  bool nowActive = activeInHierarchy();
  if (wasActive && !nowActive) scene_->OnDeactivated(*this);
  if (!wasActive && nowActive) scene_->OnActivated(*this);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  component->owner_ = this;
  component->index_ = static_cast<int>(components_.size());
  Component& c = *component;
  components_.push_back(std::move(component));
  lookups_.clear();
  if (activeInHierarchy()) scene_->ComponentBecameLive(c);
}

bool GameObject::TurnedAround() const {
  // Most objects are not turned at all, and cos(0) is 1: no need to ask.
  return localEuler.y != 0 && std::cos(localEuler.y * std::numbers::pi_v<float> / 180.0f) < -0.5f;
}

GameObject::Affine GameObject::LocalMatrix() const {
  Affine local;
  // Unturned objects are the rule; cos and sin of +-0 are exactly 1 and +-0.
  float cs = 1, sn = localEuler.z;
  if (localEuler.z != 0) {
    float rad = localEuler.z * std::numbers::pi_v<float> / 180.0f;
    cs = std::cos(rad);
    sn = std::sin(rad);
  }
  float sx = localScale.x * (TurnedAround() ? -1.0f : 1.0f);
  float sy = localScale.y;
  local.a = cs * sx;
  local.b = -sn * sy;
  local.c = sn * sx;
  local.d = cs * sy;
  local.tx = localPosition.x;
  local.ty = localPosition.y;
  return local;
}

GameObject::Affine GameObject::Compose(const Affine& p, const Affine& local) {
  Affine w;
  w.a = p.a * local.a + p.b * local.c;
  w.b = p.a * local.b + p.b * local.d;
  w.c = p.c * local.a + p.d * local.c;
  w.d = p.c * local.b + p.d * local.d;
  w.tx = p.a * local.tx + p.b * local.ty + p.tx;
  w.ty = p.c * local.tx + p.d * local.ty + p.ty;
  return w;
}

GameObject::Affine GameObject::WorldMatrix() const {
  Affine local = LocalMatrix();
  if (parent_ == nullptr) return local;
  return Compose(parent_->WorldMatrix(), local);
}

GameObject::Affine GameObject::WorldMatrixIn(unsigned long long stamp) const {
  if (matrixStamp_ == stamp) return stampedMatrix_;
  const Affine local = LocalMatrix();
  stampedMatrix_ = parent_ == nullptr ? local : Compose(parent_->WorldMatrixIn(stamp), local);
  matrixStamp_ = stamp;
  return stampedMatrix_;
}

Vec3 GameObject::position() const {
  Affine m = WorldMatrix();
  return {m.tx, m.ty, localPosition.z};
}

void GameObject::SetPosition(Vec3 world) {
  Vec2 local =
      parent_ ? parent_->InverseTransformPoint({world.x, world.y}) : Vec2{world.x, world.y};
  localPosition = {local.x, local.y, world.z};
}

Vec2 GameObject::TransformPoint(Vec2 p) const {
  Affine m = WorldMatrix();
  return {m.a * p.x + m.b * p.y + m.tx, m.c * p.x + m.d * p.y + m.ty};
}

Vec2 GameObject::InverseTransformPoint(Vec2 p) const {
  Affine m = WorldMatrix();
  float det = m.a * m.d - m.b * m.c;
  if (std::abs(det) < 1e-12f) return {0, 0};
  float x = p.x - m.tx, y = p.y - m.ty;
  return {(m.d * x - m.b * y) / det, (-m.c * x + m.a * y) / det};
}

Vec2 GameObject::WorldScale() const {
  Vec2 s{localScale.x, localScale.y};
  for (const GameObject* o = parent_; o != nullptr; o = o->parent_) {
    s.x *= o->localScale.x;
    s.y *= o->localScale.y;
  }
  return s;
}

float GameObject::WorldAngle() const {
  float angle = 0;
  for (const GameObject* o = this; o != nullptr; o = o->parent_) angle += o->localEuler.z;
  return angle;
}

bool GameObject::WorldMirrored() const {
  bool mirrored = false;
  for (const GameObject* o = this; o != nullptr; o = o->parent_)
    if (o->TurnedAround()) mirrored = !mirrored;
  return mirrored;
}

Rect GameObject::WorldRect() const {
  return RectAt(WorldMatrix(), WorldScale());
}

Rect GameObject::RectAt(const Affine& world, Vec2 s) const {
  float w = std::abs(size.x * s.x), h = std::abs(size.y * s.y);
  return {world.tx - w / 2, world.ty - h / 2, w, h};
}

}  // namespace engine
