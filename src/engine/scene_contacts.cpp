// 2D trigger contacts between box colliders, solved once a frame after all movement.
#include <algorithm>

#include "engine/box_collider.h"
#include "engine/scene.h"

namespace engine {

namespace {
// The object's rectangle scaled about its position (x, y), then moved by the offset.
Rect BoxFrom(float x, float y, const Rect& r, Vec2 scale, Vec2 offset) {
  float w = r.w * scale.x, h = r.h * scale.y;
  return {x + offset.x - w / 2, y + offset.y - h / 2, w, h};
}
}  // namespace

Rect BoxCollider2D::WorldBox() const {
  // The object's rectangle and position from one climb to the root, not two.
  const GameObject& o = gameObject();
  const GameObject::Affine world = o.WorldMatrix();
  return BoxFrom(world.tx, world.ty, o.RectAt(world, o.WorldScale()), scale, offset);
}

Rect BoxCollider2D::WorldBoxIn(unsigned long long solveStamp) const {
  const GameObject& o = gameObject();
  const GameObject::Affine world = o.WorldMatrixIn(solveStamp);
  return BoxFrom(world.tx, world.ty, o.RectAt(world, o.WorldScale()), scale, offset);
}

namespace {
void Tell(GameObject& self, GameObject& other, bool enter) {
  if (self.destroyed()) return;
  // Components are never removed, so indexing stays valid while hooks run.
  for (std::size_t i = 0; i < self.components().size(); ++i) {
    Component* c = self.components()[i].get();
    if (enter)
      c->OnTriggerEnter(other);
    else
      c->OnTriggerExit(other);
  }
}
}  // namespace

bool Scene::HierarchyBefore(const GameObject* a, const GameObject* b) {
  if (a == b) return false;
  int depthA = a->depth_, depthB = b->depth_;
  for (; depthA > depthB; --depthA) {
    a = a->parent();
    if (a == b) return false;  // b holds a
  }
  for (; depthB > depthA; --depthB) {
    b = b->parent();
    if (a == b) return true;  // a holds b
  }
  while (a->parent() != b->parent()) {
    a = a->parent();
    b = b->parent();
  }
  return a->siblingStamp_ < b->siblingStamp_;
}

namespace {
bool Below(const GameObject* o, const GameObject& top) {
  for (; o != nullptr; o = o->parent())
    if (o == &top) return true;
  return false;
}

// Sorts what joined and merges it into the list, so the list stays in hierarchy order.
template <class T, class Before>
void MergeIn(std::vector<T>& list, std::vector<T>& joined, std::vector<T>& scratch,
             const Before& before) {
  if (joined.empty()) return;
  std::sort(joined.begin(), joined.end(), before);
  scratch.clear();
  scratch.reserve(list.size() + joined.size());
  std::merge(list.begin(), list.end(), joined.begin(), joined.end(), std::back_inserter(scratch),
             before);
  list.swap(scratch);
  joined.clear();
}
}  // namespace

void Scene::Append(std::vector<std::shared_ptr<GameObject>>& siblings,
                   std::shared_ptr<GameObject> child) {
  child->siblingStamp_ = ++siblingStamp_;
  siblings.push_back(std::move(child));
}

void Scene::List(Component& c) {
  if (c.collider_ && !c.inColliderOrder_) {
    c.inColliderOrder_ = true;
    collidersToAdd_.push_back({c.owner_, static_cast<BoxCollider2D*>(&c)});
  }
  if (c.started_ && c.updates_ && !c.inUpdateOrder_) {
    c.inUpdateOrder_ = true;
    startedToAdd_.push_back(&c);
  }
}

void Scene::RefreshOrders() {
  // Components of one object in their own order.
  MergeIn(startedOrder_, startedToAdd_, startedMerged_, [](const Component* x, const Component* y) {
    if (x->owner_ != y->owner_) return HierarchyBefore(x->owner_, y->owner_);
    return x->index_ < y->index_;
  });
  MergeIn(colliderOrder_, collidersToAdd_, collidersMerged_,
          [](const ColliderAt& x, const ColliderAt& y) {
            if (x.object != y.object) return HierarchyBefore(x.object, y.object);
            return x.collider->index_ < y.collider->index_;
          });
}

void Scene::Reorder(const GameObject& moved) {
  // Pulled out, keeping the order of the rest, and merged in again where they now belong.
  auto pull = [&](auto& list, auto& joined, auto objectOf) {
    std::size_t kept = 0;
    for (auto& entry : list) {
      if (Below(objectOf(entry), moved))
        joined.push_back(entry);
      else
        list[kept++] = entry;
    }
    list.resize(kept);
  };
  pull(startedOrder_, startedToAdd_, [](Component* c) { return c->owner_; });
  pull(colliderOrder_, collidersToAdd_, [](const ColliderAt& at) { return at.object; });
}

void Scene::ForgetDestroyed() {
  auto goneComponent = [](const Component* c) { return c->owner_->destroyed_; };
  auto goneCollider = [](const ColliderAt& at) { return at.object->destroyed_; };
  auto goneContact = [](const Contact& c) { return c.a->destroyed_ || c.b->destroyed_; };
  std::erase_if(startedOrder_, goneComponent);
  std::erase_if(startedToAdd_, goneComponent);
  std::erase_if(colliderOrder_, goneCollider);
  std::erase_if(collidersToAdd_, goneCollider);
  // A contact with a destroyed object ends without a word: its handles would read none.
  std::erase_if(contacts_, goneContact);
}

void Scene::SolveContacts() {
  std::vector<ContactBox>& boxes = contactBoxes_;
  boxes.clear();
  RefreshOrders();
  // The first enabled collider of each active object (a switched-off one lets the next serve).
  const GameObject* chosen = nullptr;
  std::size_t kept = 0;
  for (const ColliderAt& at : colliderOrder_) {
    if (!at.collider->enabled_ || !at.object->activeInHierarchy_) {
      at.collider->inColliderOrder_ = false;
      continue;
    }
    colliderOrder_[kept++] = at;
    if (at.object == chosen) continue;
    chosen = at.object;
    boxes.push_back({at.object, at.collider, {}});
  }
  colliderOrder_.resize(kept);

  std::vector<Contact>& now = contactsNow_;
  now.clear();
  // A lone collider touches nothing: its box is not worth working out.
  if (boxes.size() >= 2) {
    ++solveStamp_;  // matrices worked out in this solve are shared by the colliders below them
    for (ContactBox& b : boxes) b.box = b.collider->WorldBoxIn(solveStamp_);
    for (std::size_t i = 0; i < boxes.size(); ++i)
      for (std::size_t j = i + 1; j < boxes.size(); ++j)
        if (boxes[i].box.Overlaps(boxes[j].box)) now.push_back({boxes[i].object, boxes[j].object});
  }

  auto same = [](const Contact& x, const Contact& y) {
    return (x.a == y.a && x.b == y.b) || (x.a == y.b && x.b == y.a);
  };
  // The contacts of the last solve stay in `now`'s list; `contacts_` holds this one's.
  contacts_.swap(now);
  const std::vector<Contact>& previous = now;
  // Most frames nothing begins or ends: the same pairs come out in the same order.
  if (std::equal(previous.begin(), previous.end(), contacts_.begin(), contacts_.end(),
                 [](const Contact& x, const Contact& y) { return x.a == y.a && x.b == y.b; }))
    return;

  for (const Contact& old : previous) {
    bool still = std::any_of(contacts_.begin(), contacts_.end(),
                             [&](const Contact& c) { return same(c, old); });
    if (still) continue;
    if (!old.a->destroyed() && !old.b->destroyed()) {
      Tell(*old.a, *old.b, false);
      Tell(*old.b, *old.a, false);
    }
  }
  for (const Contact& c : contacts_) {
    bool was =
        std::any_of(previous.begin(), previous.end(), [&](const Contact& p) { return same(c, p); });
    if (was) continue;
    if (!c.a->destroyed() && !c.b->destroyed()) {
      Tell(*c.a, *c.b, true);
      Tell(*c.b, *c.a, true);
    }
  }
}

}  // namespace engine
