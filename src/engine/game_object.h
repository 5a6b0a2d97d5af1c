#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/math.h"

namespace engine {

class Scene;

// A scene object: name, tag, active flag, parent and ordered children, components, and a
// transform (local position, scale, rotation as Euler degrees) with a rectangle size for UI.
// World space is the canvas plane in canvas units, origin bottom-left, y up.
class GameObject : public std::enable_shared_from_this<GameObject> {
 public:
  GameObject(Scene& scene, std::string name);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  std::string name;
  std::string tag;
  Vec3 localPosition;
  Vec3 localScale{1, 1, 1};
  Vec3 localEuler;  // z turns in the screen plane; y of about 180 shows the object mirrored
  Vec2 size{100, 100};
  bool dontDestroyOnLoad = false;

  Scene& scene() const { return *scene_; }

  bool activeSelf() const { return activeSelf_; }
  // Kept up to date whenever an own flag, a parent's or the parent itself changes, since it is
  // asked for every component of every object each frame.
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  bool destroyed() const { return destroyed_; }

  GameObject* parent() const { return parent_; }
  int ChildCount() const { return static_cast<int>(children_.size()); }
  GameObject* Child(int index) const;
  const std::vector<std::shared_ptr<GameObject>>& children() const { return children_; }
  int SiblingIndex() const;
  // Path of names below this object, "a/b/c"; nullptr when absent.
  GameObject* Find(const std::string& path) const;
  // Path of names from the root, joined by "/".
  std::string Path() const;
  // keepWorld: the object stays where it is on screen; otherwise its local values are kept.
  void SetParent(GameObject* newParent, bool keepWorld);

  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    Attach(std::move(owned));
    return ref;
  }
  template <class T>
  T* GetComponent() const {
    // Asked for many times a frame per object (drawing, contacts, hit tests); a dynamic_cast of
    // every component each time cost more than all the rest of a headless frame, so the answer
    // for each type is remembered. Components are only ever added, and adding one forgets.
    return static_cast<T*>(LookupOf<T>().first);
  }
  // True when a component of type T answers `test`; asked every frame of a few objects, so
  // an object with just one of the type (most) casts nothing after the first time.
  template <class T, class Test>
  bool AnyComponent(const Test& test) const {
    Lookup& found = LookupOf<T>();
    if (found.first == nullptr) return false;
    if (found.count < 0) {
      found.count = 0;
      for (const auto& c : components_)
        if (dynamic_cast<T*>(c.get())) ++found.count;
    }
    if (found.count == 1) return test(*static_cast<const T*>(found.first));
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<const T*>(c.get()); t && test(*t)) return true;
    return false;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    // Most objects have none of a type, which GetComponent remembers: no casts at all then.
    if (GetComponent<T>() == nullptr) return out;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (auto* t = GetComponent<T>()) return t;
    for (const auto& child : children_) {
      if (!includeInactive && !child->activeSelf()) continue;
      if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Transform.
  Vec3 position() const;  // world
  void SetPosition(Vec3 world);
  Vec2 TransformPoint(Vec2 local) const;
  Vec2 InverseTransformPoint(Vec2 world) const;
  Vec2 WorldScale() const;
  float WorldAngle() const;
  bool WorldMirrored() const;
  // The object's rectangle in world space (axis-aligned bounds, centred on its position).
  Rect WorldRect() const;

 private:
  friend class Scene;
  friend class BoxCollider2D;
  friend Component* detail::ComponentAt(GameObject&, int);
  friend GameObject* detail::CopyOf(const GameObject&);
  friend int detail::IndexOf(const Component&);
  void Attach(std::unique_ptr<Component> component);
  GameObject* FindView(std::string_view path) const;
  struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  };
  Affine WorldMatrix() const;
  // The pieces of WorldMatrix and WorldRect, for walks that go down the tree and so already
  // hold the parent's matrix.
  Affine LocalMatrix() const;
  static Affine Compose(const Affine& parentWorld, const Affine& local);
  Rect RectAt(const Affine& world, Vec2 worldScale) const;
  // Turned about y (shown mirrored) by itself, whatever its parents do.
  bool TurnedAround() const;
  // WorldMatrix for a pass in which no transform changes (stamp names the pass): parents shared
  // by many objects are worked out once. The same arithmetic as WorldMatrix, so the same numbers.
  Affine WorldMatrixIn(unsigned long long stamp) const;
  // Works activeInHierarchy out again from the parent's, here and below. Stops where nothing
  // changed unless the whole tree is new (a copy).
  void RefreshActiveInHierarchy(bool wholeTree = false);

  Scene* scene_;
  GameObject* parent_ = nullptr;
  std::vector<std::shared_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  // GetComponent's answers: a type, the first component of it (or nullptr), and how many.
  struct Lookup {
    const std::type_info* type;
    void* first;
    int count;  // components of the type; below 0 until someone asks
  };
  mutable std::vector<Lookup> lookups_;
  template <class T>
  Lookup& LookupOf() const {
    const std::type_info* type = &typeid(T);
    for (Lookup& known : lookups_)
      if (known.type == type) return known;
    T* result = nullptr;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) {
        result = t;
        break;
      }
    return lookups_.emplace_back(Lookup{type, static_cast<void*>(result), result ? -1 : 0});
  }
  mutable unsigned long long matrixStamp_ = 0;
  // Grows with every child a parent takes (and every root), so siblings compare by it in the
  // order of their parent's list.
  unsigned long long siblingStamp_ = 0;
  int depth_ = 0;                       // parents above it
  mutable GameObject* copy_ = nullptr;  // its copy, while Instantiate copies its tree
  // Works depth_ out again here and below, after a move.
  void RefreshDepth();
  mutable Affine stampedMatrix_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyed_ = false;
};

}  // namespace engine
