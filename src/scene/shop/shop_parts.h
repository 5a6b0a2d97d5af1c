#pragma once
// The parts of the shop screen, each built by its own file, in the order they are drawn.
// Each fills the fields of the shop screen that refer to what it builds.
#include "engine/game_object.h"

namespace checkout {
class OrderController;
}
namespace shopping {
class Shopping;
}

namespace scene::shop {

// shop_floor.cpp: the wall and the floor (the screen's first background) and the shelf unit
// with its planks.
void BuildShopFloor(engine::GameObject& root, shopping::Shopping& shop);
void BuildShelfUnit(engine::GameObject& root);

// wanted_list.cpp: the sheet of paper with its six places, and the shop's order controller
// whose twenty children are the wanted-list entries.
checkout::OrderController& BuildWantedList(engine::GameObject& root, shopping::Shopping& shop);

// shelves.cpp: the twenty products on the shelves, each a button that takes it.
void BuildShelfItems(engine::GameObject& root, shopping::Shopping& shop,
                     checkout::OrderController& list);
// The tutorial's hands that show taking a product into the cart (after the shoppers, so that
// they are drawn over the carts).
void BuildShelfHands(engine::GameObject& root, checkout::OrderController& list);

// shoppers.cpp: the eight customers, each with a cart of six slots.
void BuildShoppers(engine::GameObject& root, shopping::Shopping& shop);

// shop_hud.cpp: coins, customers, bags, the timer, the power-ups, pause and settings.
void BuildShopHud(engine::GameObject& root, shopping::Shopping& shop);

// shop_effects.cpp: the puff at the cart, the star burst and the power-ups' pointing hands.
void BuildShopEffects(engine::GameObject& root, shopping::Shopping& shop);

}  // namespace scene::shop
