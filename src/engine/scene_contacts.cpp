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

void Scene::RefreshOrders() {
  if (!ordersDirty_) return;
  ordersDirty_ = false;
  startedOrder_.clear();
  colliderOrder_.clear();
  // Switching an object on marks the orders out of date, so the hidden parts can be skipped.
  auto visit = [&](auto& self, GameObject& o) -> void {
    if (!o.activeSelf_ || o.destroyed_) return;
    for (const auto& c : o.components_)
      if (c->started_ && c->updates_) startedOrder_.push_back(c.get());
    if (o.GetComponent<BoxCollider2D>()) {
      for (const auto& c : o.components_)
        if (auto* collider = dynamic_cast<BoxCollider2D*>(c.get())) colliderOrder_.push_back({&o, collider});
    }
    for (const auto& child : o.children_) self(self, *child);
  };
  for (const auto& root : roots_) visit(visit, *root);
}

void Scene::SolveContacts() {
  std::vector<ContactBox>& boxes = contactBoxes_;
  boxes.clear();
  ++solveStamp_;  // matrices worked out in this solve are shared by the colliders below them
  RefreshOrders();
  // The first enabled collider of each active object (a switched-off one lets the next serve).
  const GameObject* chosen = nullptr;
  for (const ColliderAt& at : colliderOrder_) {
    if (at.object == chosen || !at.collider->enabled() || !at.object->activeInHierarchy()) continue;
    chosen = at.object;
    boxes.push_back({at.object, at.collider->WorldBoxIn(solveStamp_)});
  }

  std::vector<Contact>& now = contactsNow_;
  now.clear();
  for (std::size_t i = 0; i < boxes.size(); ++i)
    for (std::size_t j = i + 1; j < boxes.size(); ++j)
      if (boxes[i].box.Overlaps(boxes[j].box))
        now.push_back({boxes[i].object, boxes[j].object, boxes[i].object, boxes[j].object});

  auto same = [](const Contact& x, const Contact& y) {
    return (x.ka == y.ka && x.kb == y.kb) || (x.ka == y.kb && x.kb == y.ka);
  };
  std::vector<Contact>& previous = contactsBefore_;
  previous.swap(contacts_);
  contacts_ = now;

  for (const Contact& old : previous) {
    bool still = std::any_of(now.begin(), now.end(), [&](const Contact& c) { return same(c, old); });
    if (still) continue;
    GameObject* a = old.a.get();
    GameObject* b = old.b.get();
    if (a && b) {
      Tell(*a, *b, false);
      Tell(*b, *a, false);
    }
  }
  for (const Contact& c : now) {
    bool was = std::any_of(previous.begin(), previous.end(), [&](const Contact& p) { return same(c, p); });
    if (was) continue;
    GameObject* a = c.a.get();
    GameObject* b = c.b.get();
    if (a && b) {
      Tell(*a, *b, true);
      Tell(*b, *a, true);
    }
  }
}

}  // namespace engine
