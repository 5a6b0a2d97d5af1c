#include "shopping/customer_shopping.h"

#include <string>

#include "engine/scene.h"
#include "engine/ui/image.h"

namespace shopping {

void CustomerShopping::SetItemPosition(engine::GameObject& item, int index) {
  engine::GameObject* slot =
      index >= 0 && index < static_cast<int>(positions.size()) ? positions[index].get() : nullptr;
  if (slot == nullptr) {
    scene().log.Error("SetItemPosition: the cart has no slot " + std::to_string(index));
    return;
  }
  item.SetParent(slot, false);
  item.localPosition = {0, 0, 0};
  item.size = {kItemInCart, kItemInCart};
  if (auto* image = item.GetComponent<engine::Image>()) image->preserveAspect = true;
}

}  // namespace shopping
