#pragma once
// A shopping customer: the object that walks in with a cart and out again, and the slots of
// the cart that the picked items drop into, in the order they are filled.
#include <vector>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/handle.h"

namespace shopping {

class CustomerShopping : public engine::Behaviour<CustomerShopping> {
 public:
  static constexpr const char* kTypeName = "CustomerShopping";
  // How big an item sits in the cart.
  static constexpr float kItemInCart = 70;

  std::vector<engine::ObjectRef> positions;

  // Puts `item` into slot `index` of the cart. A slot the cart does not have leaves the item
  // where it is, with an error line.
  void SetItemPosition(engine::GameObject& item, int index);
};

}  // namespace shopping
