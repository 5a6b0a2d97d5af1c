// The shop screen: the shop with its shelves of products, the wanted list, the customers with
// their carts, the HUD and the effects, in the order they are drawn. The copies of the picked
// products are added on top while the level runs.
#include "checkout/order_controller.h"
#include "core/step_prompt.h"
#include "scene/screens/screen_builders.h"
#include "scene/shop/shop_parts.h"
#include "scene/ui_kit.h"
#include "shopping/shop_hint_coach.h"
#include "shopping/shopping.h"
#include "shopping/spawn_move.h"

namespace scene::screens {

core::BaseMenu& BuildShopping(engine::GameObject& templates) {
  engine::GameObject& root = ui::ScreenRoot(templates, "Shopping");
  auto& shop = root.AddComponent<shopping::Shopping>();
  shop.state = core::GameState::Shopping;
  shop.isPopup = false;
  root.AddComponent<core::StepPrompt>();

  shop::BuildShopFloor(root, shop);
  shop::BuildShelfUnit(root);
  checkout::OrderController& list = shop::BuildWantedList(root, shop);
  shop::BuildShelfItems(root, shop, list);
  shop::BuildShoppers(root, shop);
  shop::BuildShelfHands(root, list);
  shop::BuildShopHud(root, shop);
  shop::BuildShopEffects(root, shop);
  auto& coach = root.AddComponent<shopping::ShopHintCoach>();
  coach.shop = &shop;
  for (const engine::ObjectRef& item : list.items)
    if (auto* take = item ? item->GetComponent<shopping::SpawnMove>() : nullptr)
      coach.shelf.emplace_back(take);
  return shop;
}

}  // namespace scene::screens
