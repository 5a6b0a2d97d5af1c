/*
 * Decides each frame which single hint hand shows in the shop. Update first restarts or advances
 * the idle wait, then picks a hand, a treat's before a product's, then switches the other hands
 * off and the chosen one on. The hands' own active state feeds back into the choice: a product
 * hand that SpawnMove has switched on counts as due in the next Update.
 */
#include "shopping/shop_hint_coach.h"

#include "core/game_manager.h"
#include "core/menu_manager.h"
#include "core/object_switches.h"
#include "engine/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "shopping/shopping.h"
#include "shopping/spawn_move.h"

namespace shopping {

// Taken items drop out because SpawnMove makes their button not interactable. The lowest
// WantedRank wins, and on a tie the item earlier in shelf stays.
SpawnMove* ShopHintCoach::NextWanted() const {
  SpawnMove* first = nullptr;
  for (const engine::Handle<SpawnMove>& s : shelf) {
    SpawnMove* item = s.get();
    if (item == nullptr || !item->gameObject().activeInHierarchy()) continue;
    const auto* button = item->gameObject().GetComponent<engine::Button>();
    if (button == nullptr || !button->enabled() || !button->interactable) continue;
    if (first == nullptr || item->WantedRank() < first->WantedRank()) first = item;
  }
  return first;
}

void ShopHintCoach::Update() {
  Shopping* screen = shop.get();
  if (screen == nullptr) return;
  SpawnMove* wanted = NextWanted();
  // The wait counts from the moment something is wanted of the child.
  if (wanted == nullptr || screen->CustomerNumber() != customer_ || screen->ItemsLeft() != left_) {
    // Taking an item lowers ItemsLeft, say from 3 to 2, so it starts the wait again.
    customer_ = screen->CustomerNumber();
    left_ = screen->ItemsLeft();
    idle_ = 0;
  } else {
    idle_ += scene().time().deltaTime;
  }

  const core::MenuManager* menus = managers.menus.get();
  const bool covered = menus != nullptr && !menus->Stack().empty() &&
                       menus->NavigationStackPeek() != core::GameState::Shopping;
  engine::GameObject* hand = nullptr;
  if (!covered && !scene().PointerHeld()) {
    const core::GameManager* gm = managers.game.get();
    const engine::Image* bar = screen->timerBar.get();
    const bool low = core::IsActive(screen->timer) && bar != nullptr &&
                     bar->fillAmount() < core::PlayScreen::kAlarmFill;
    // Candy goes before ice cream; with neither left, hand stays null and the product hints get
    // their turn.
    if (screen->Tutorial() && low && gm != nullptr)
      hand = gm->candies > 0 ? screen->tutCandy.get()
                             : (gm->icecreams > 0 ? screen->tutIcecream.get() : nullptr);
    SpawnMove* next = hand == nullptr ? wanted : nullptr;
    if (next != nullptr) {
      // A tutorial product's own hand, when its time has come, or any level's after a while.
      bool due = idle_ >= kIdleSeconds;
      for (const engine::Handle<SpawnMove>& s : shelf)
        if (SpawnMove* item = s.get(); item != nullptr && core::IsActive(item->clickTutorial))
          due = true;
      // The hand goes to the first wanted product, even if another item's clickTutorial made it
      // due.
      if (due) hand = next->clickTutorial.get();
    }
  }
  for (const engine::Handle<SpawnMove>& s : shelf)
    if (SpawnMove* item = s.get(); item != nullptr && item->clickTutorial.get() != hand)
      core::SetActive(item->clickTutorial, false);
  for (const engine::ObjectRef* h : {&screen->tutCandy, &screen->tutIcecream})
    if (h->get() != hand) core::SetActive(*h, false);
  if (hand != nullptr && !hand->activeSelf()) hand->SetActive(true);
}

}  // namespace shopping
