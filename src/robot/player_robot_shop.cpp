// The robot in the shop: it reads the wanted list as a child would, picture by picture, finds
// the same picture on the shelves and taps it. The till half of the level is PlanTill's.
#include <algorithm>
#include <cmath>
#include <vector>

#include "checkout/order_controller.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "robot/player_robot.h"
#include "shopping/shopping.h"

namespace robot {

namespace {

bool SamePlace(const engine::Vec3& p, const engine::Vec3& q) {
  return std::abs(p.x - q.x) < 1 && std::abs(p.y - q.y) < 1;
}

const std::string* PictureOf(const engine::GameObject& o) {
  auto* image = o.GetComponent<engine::Image>();
  return image != nullptr && !image->glyph.empty() ? &image->glyph : nullptr;
}

bool Tappable(const engine::GameObject& o) {
  if (!o.activeInHierarchy()) return false;
  auto* button = o.GetComponent<engine::Button>();
  return button != nullptr && button->enabled() && button->interactable;
}

// The first picture on the wanted list that has no tick yet, in the list's order. A world
// position climbs to the root, and every slot is held against every entry, so each position is
// worked out once per look (into `entries`, kept by the caller so that no frame allocates).
const std::string* NextWanted(const checkout::OrderController& list,
                              std::vector<PlayerRobot::PlacedObject>& entries) {
  const engine::GameObject& holder = list.gameObject();
  entries.clear();
  for (int i = 0; i < holder.ChildCount(); ++i) {
    const engine::GameObject* entry = holder.Child(i);
    if (entry != nullptr && entry->activeInHierarchy())
      entries.push_back({entry, entry->position()});
  }
  for (const engine::ObjectRef& slotRef : list.positions) {
    const engine::GameObject* slot = slotRef.get();
    if (slot == nullptr) continue;
    const engine::Vec3 at = slot->position();
    for (const PlayerRobot::PlacedObject& placed : entries) {
      if (!SamePlace(placed.position, at)) continue;
      const engine::GameObject* tick = placed.object->Child(0);
      if (tick != nullptr && tick->activeSelf()) continue;
      if (const std::string* picture = PictureOf(*placed.object)) return picture;
    }
  }
  return nullptr;
}

}  // namespace

void PlayerRobot::PlanShop(engine::Scene&) {
  shopping::Shopping* shop = Shop();
  // Every wanted list the scene builds is an order controller (scene/shop/wanted_list.cpp).
  auto* list = static_cast<checkout::OrderController*>(shop != nullptr ? shop->List() : nullptr);
  if (shop == nullptr || list == nullptr) return;
  // Nothing is wanted while the customer is still walking in or already leaving.
  engine::GameObject* timer = shop->timer.get();
  if (timer == nullptr || !timer->activeInHierarchy()) return;

  const std::string* wanted = NextWanted(*list, shopEntries_);
  if (wanted == nullptr) return;
  for (const engine::ObjectRef& itemRef : list->items) {
    engine::GameObject* item = itemRef.get();
    if (item == nullptr || !Tappable(*item)) continue;
    const std::string* picture = PictureOf(*item);
    if (picture == nullptr || *picture != *wanted) continue;
    // Spread the chosen share of the customer's time over the customer's taps.
    if (options().timeShare > 0) {
      const int taps = std::max(1, shop->levelRules.items);
      Rest(static_cast<int>(options().timeShare * shop->levelRules.waitTime * 60.0f / taps));
    }
    TapObject(*item, "shelf item " + item->name);
    return;
  }
  Fail("the wanted " + *wanted + " is not on the shelves");
}

}  // namespace robot
