#pragma once
// Handles are how objects refer to each other. A handle to a destroyed object reads as none,
// so a reference can never dangle. When an object tree is copied, handles inside the copy that
// point into the original tree are re-pointed to the matching objects of the copy.
#include <memory>
#include <type_traits>

namespace engine {

class GameObject;
class Component;

namespace detail {
// While a tree is being copied each of its objects knows its copy (CopyOf), and handle copies
// made meanwhile ask for it; otherwise no handle copy has to.
inline int copiesUnderWay = 0;
GameObject* CopyOf(const GameObject& original);
bool IsDestroyed(const GameObject& object);
Component* ComponentAt(GameObject& object, int index);
int IndexOf(const Component& component);
std::weak_ptr<GameObject> WeakOf(GameObject& object);

// The copy's object for a target inside the tree being copied; any other target as it is.
inline GameObject* Remap(const std::weak_ptr<GameObject>& original, GameObject* target,
                         std::weak_ptr<GameObject>& copied) {
  GameObject* copy = nullptr;
  if (copiesUnderWay > 0 && target != nullptr && !original.expired()) copy = CopyOf(*target);
  if (copy == nullptr) {
    copied = original;
    return target;
  }
  copied = WeakOf(*copy);
  return copy;
}
}  // namespace detail

// Handle<GameObject> or Handle<SomeComponent>.
template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* target) { Reset(target); }
  Handle(T& target) { Reset(&target); }
  Handle(const Handle& other)
      : target_(detail::Remap(other.object_, other.target_, object_)), index_(other.index_) {}
  Handle& operator=(const Handle& other) {
    if (this == &other) return *this;
    target_ = detail::Remap(other.object_, other.target_, object_);
    index_ = other.index_;
    return *this;
  }
  template <class U>
  requires(std::is_base_of_v<T, U> && !std::is_same_v<T, U>) Handle(const Handle<U>& other)
      : Handle(other.get()) {}

  T* get() const {
    // Asked for all the time: while the object is not freed its pointer is good, and asking
    // the weak pointer whether it is costs no reference count (the scene runs on one thread).
    if (target_ == nullptr || object_.expired() || detail::IsDestroyed(*target_)) return nullptr;
    if constexpr (std::is_same_v<T, GameObject>) {
      return target_;
    } else {
      return static_cast<T*>(detail::ComponentAt(*target_, index_));
    }
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Handle& other) const { return get() == other.get(); }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }

  void Reset(T* target) {
    if (target == nullptr) {
      object_.reset();
      target_ = nullptr;
      index_ = -1;
      return;
    }
    if constexpr (std::is_same_v<T, GameObject>) {
      object_ = detail::WeakOf(*target);
      target_ = target;
    } else {
      object_ = detail::WeakOf(target->gameObject());
      target_ = &target->gameObject();
      index_ = detail::IndexOf(*target);
    }
  }

 private:
  template <class U>
  friend class Handle;
  std::weak_ptr<GameObject> object_;
  GameObject* target_ = nullptr;  // the object; read only while object_ says it is not freed
  int index_ = -1;
};

using ObjectRef = Handle<GameObject>;

}  // namespace engine
