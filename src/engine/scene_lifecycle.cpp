// Objects and components coming and going: activation, first frames, copies, destruction.
#include <algorithm>

#include "engine/scene.h"

namespace engine {

namespace {
Scene* gCurrent = nullptr;

// The children of the objects being walked, one run per level, as a stack shared by every
// walk (a hook may start another walk inside this one; each leaves it as it found it).
std::vector<GameObject*>& WalkStack() {
  static std::vector<GameObject*> stack;
  return stack;
}

template <class F>
void ForEachInTree(GameObject& root, const F& fn) {
  fn(root);
  // Children may be re-parented by a hook: the walk goes over the children the object had
  // when it was visited. None is freed while a walk runs (only FlushDestroyed frees, after its
  // walks), so plain pointers serve.
  std::vector<GameObject*>& stack = WalkStack();
  const std::size_t begin = stack.size();
  for (const auto& child : root.children()) stack.push_back(child.get());
  const std::size_t end = stack.size();
  for (std::size_t i = begin; i < end; ++i) ForEachInTree(*stack[i], fn);
  stack.resize(begin);
}
}  // namespace

Scene* Scene::Current() {
  return gCurrent;
}

Scene::Scene() : settings(MakeMemorySettings()), web(MakeOfflineWebClient()) {
  gCurrent = this;
}

Scene::~Scene() {
  // Tear down without calling game hooks: the run is over.
  routines_.clear();
  invokes_.clear();
  startQueue_.clear();
  doomed_.clear();
  roots_.clear();
  if (gCurrent == this) gCurrent = nullptr;
}

GameObject& Scene::CreateObject(const std::string& name, GameObject* parent) {
  auto object = std::make_shared<GameObject>(*this, name);
  object->parent_ = parent;
  object->depth_ = parent ? parent->depth_ + 1 : 0;
  Append(parent ? parent->children_ : roots_, object);
  object->RefreshActiveInHierarchy();
  return *object;
}

void Scene::ComponentBecameLive(Component& c) {
  if (c.gameObject().destroyed()) return;
  if (!c.awoken_) {
    c.awoken_ = true;
    c.Awake();
  }
  // Whatever the flags said before: every way into play passes here.
  if (c.enabled_ && c.gameObject().activeInHierarchy()) List(c);
  if (c.enabled_ && !c.enabledCalled_ && c.gameObject().activeInHierarchy()) {
    c.enabledCalled_ = true;
    c.OnEnable();
    if (!c.started_ && !c.startQueued_) {
      c.startQueued_ = true;
      startQueue_.push_back(&c);
    }
  }
}

void Scene::ComponentBecameDead(Component& c) {
  if (c.enabledCalled_) {
    c.enabledCalled_ = false;
    c.OnDisable();
  }
}

void Scene::OnActivated(GameObject& object) {
  ForEachInTree(object, [&](GameObject& o) {
    if (!o.activeInHierarchy()) return;
    for (std::size_t i = 0; i < o.components_.size(); ++i) ComponentBecameLive(*o.components_[i]);
  });
}

void Scene::OnDeactivated(GameObject& object) {
  ForEachInTree(object, [&](GameObject& o) {
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
      Component& c = *o.components_[i];
      ComponentBecameDead(c);
      // Like a finger lifting: routines end when their object goes away.
      c.StopAllRoutines();
    }
  });
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (owner_ == nullptr || !owner_->activeInHierarchy()) return;
  if (enabled)
    owner_->scene().ComponentBecameLive(*this);
  else
    owner_->scene().ComponentBecameDead(*this);
}

bool Component::IsActiveAndEnabled() const {
  return enabled_ && owner_ != nullptr && owner_->activeInHierarchy();
}

Scene& Component::scene() const {
  return owner_->scene();
}

Component::~Component() = default;

void Scene::RunStarts() {
  std::vector<Component*> queue;
  queue.swap(startQueue_);
  for (Component* c : queue) {
    c->startQueued_ = false;
    if (c->started_ || c->gameObject().destroyed()) continue;
    if (!c->IsActiveAndEnabled()) continue;  // queued again when it next becomes live
    c->started_ = true;
    List(*c);
    c->Start();
  }
}

GameObject& Scene::Instantiate(const GameObject& original, GameObject* parent) {
  // Each original with its copy, in the order of the tree.
  std::vector<std::pair<const GameObject*, GameObject*>> copies;
  auto count = [](auto& self, const GameObject& from) -> std::size_t {
    std::size_t n = 1;
    for (const auto& child : from.children_)
      if (!child->destroyed_) n += self(self, *child);
    return n;
  };
  copies.reserve(count(count, original));
  // First the skeleton, so that every handle copied afterwards can find its target's copy.
  auto copyTree = [&](auto& self, const GameObject& from,
                      GameObject* under) -> std::shared_ptr<GameObject> {
    auto copy = std::make_shared<GameObject>(*this, from.name);
    copy->tag = from.tag;
    copy->localPosition = from.localPosition;
    copy->localScale = from.localScale;
    copy->localEuler = from.localEuler;
    copy->size = from.size;
    copy->activeSelf_ = from.activeSelf_;
    copy->parent_ = under;
    copy->depth_ = under ? under->depth_ + 1 : 0;
    copies.emplace_back(&from, copy.get());
    from.copy_ = copy.get();
    copy->children_.reserve(from.children_.size());
    for (const auto& child : from.children_) {
      if (child->destroyed_) continue;
      Append(copy->children_, self(self, *child, copy.get()));
    }
    return copy;
  };
  std::shared_ptr<GameObject> root = copyTree(copyTree, original, parent);

  ++detail::copiesUnderWay;
  for (auto& [from, copy] : copies) {
    copy->components_.reserve(from->components_.size());
    for (const auto& c : from->components_) {
      auto clone = c->CloneComponent();
      clone->owner_ = copy;
      clone->index_ = static_cast<int>(copy->components_.size());
      copy->components_.push_back(std::move(clone));
    }
    copy->lookups_.clear();
  }
  --detail::copiesUnderWay;
  for (auto& [from, copy] : copies) from->copy_ = nullptr;

  Append(parent ? parent->children_ : roots_, root);
  root->RefreshActiveInHierarchy(true);
  if (root->activeInHierarchy()) OnActivated(*root);
  return *root;
}

void Scene::Destroy(GameObject& object) {
  if (object.destroyed_) return;
  // Disable hooks run now, while the objects can still be reached; handles then read none.
  if (object.activeInHierarchy()) OnDeactivated(object);
  ForEachInTree(object, [&](GameObject& o) { o.destroyed_ = true; });
  object.RefreshActiveInHierarchy(true);
  // Only now: a disable hook may have scheduled more work, and nothing new can be scheduled on
  // a destroyed object.
  ForEachInTree(object, [&](GameObject& o) {
    for (auto& c : o.components_) {
      c->StopAllRoutines();
      c->CancelInvoke();
    }
  });
  doomed_.push_back(object.shared_from_this());
}

void Scene::FlushDestroyed() {
  if (doomed_.empty()) return;
  std::vector<std::shared_ptr<GameObject>> doomed;
  doomed.swap(doomed_);
  bool queuedForStart = false;
  for (auto& object : doomed) {
    ForEachInTree(*object, [&](GameObject& o) {
      for (auto& c : o.components_) {
        queuedForStart = queuedForStart || c->startQueued_;
        if (c->awoken_) c->OnDestroy();
      }
    });
  }
  // One pass over each list that loses objects, however many go: the start queue (its
  // components are freed below) and the parents' child lists.
  if (queuedForStart) {
    startQueue_.erase(std::remove_if(startQueue_.begin(), startQueue_.end(),
                                     [](Component* c) { return c->gameObject().destroyed(); }),
                      startQueue_.end());
  }
  const auto gone = [](const std::shared_ptr<GameObject>& o) { return o->destroyed_; };
  std::vector<std::vector<std::shared_ptr<GameObject>>*> lists;
  for (auto& object : doomed) {
    auto* list = object->parent_ ? &object->parent_->children_ : &roots_;
    if (std::find(lists.begin(), lists.end(), list) == lists.end()) lists.push_back(list);
  }
  for (auto* list : lists)
    list->erase(std::remove_if(list->begin(), list->end(), gone), list->end());
  ForgetDestroyed();
  // The trees are freed here, when the last owner lets go.
}

GameObject* Scene::FindWithTag(const std::string& tag) const {
  GameObject* found = nullptr;
  Walk([&](GameObject& o) {
    if (found) return false;
    if (o.tag == tag) found = &o;
    return true;
  });
  return found;
}

std::vector<GameObject*> Scene::FindAllWithTag(const std::string& tag) const {
  std::vector<GameObject*> out;
  Walk([&](GameObject& o) {
    if (o.tag == tag) out.push_back(&o);
    return true;
  });
  return out;
}

GameObject* Scene::FindPath(const std::string& path) const {
  const std::string_view whole(path);
  const std::size_t slash = whole.find('/');
  const std::string_view first = whole.substr(0, slash);
  for (const auto& root : roots_) {
    if (root->destroyed_ || root->name != first) continue;
    if (slash == std::string_view::npos) return root.get();
    if (GameObject* found = root->FindView(whole.substr(slash + 1))) return found;
  }
  return nullptr;
}

}  // namespace engine
