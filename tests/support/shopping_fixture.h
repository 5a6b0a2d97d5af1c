#pragma once
// A shopping level on the whole headless game: the shop screen with the Target screen over it,
// as the level selection leaves them, and Play pressed. Helpers reach the live shop, its wanted
// list, its shelves and its customers' carts.
#include <string>
#include <vector>

#include "checkout/order_controller.h"
#include "engine/ui/button.h"
#include "game_fixture.h"
#include "motion/tween.h"
#include "services/consent.h"
#include "shopping/customer_shopping.h"
#include "shopping/shopping.h"

namespace testing_game {

class ShopFixture : public GameFixture {
 protected:
  using GameState = core::GameState;

  void SetUp() override {
    GameFixture::SetUp();
    checkout::OrderController::orderList.clear();
    services::Consent::ResetFirstRun();
    scene.settings->SetInt("ConsentValue", 2);
    scene.settings->SetInt("GDRPEnable", 1);
    Boot();
  }
  void TearDown() override {
    checkout::OrderController::orderList.clear();
    GameFixture::TearDown();
  }

  // The level selection's way into shopping row `row`, then Play on the Target screen.
  void StartLevel(int row) {
    gm().ChooseCategory(2);
    gm().ChooseLevel(row);
    gm().bags = 50;
    menus().PushMenu(GameState::LevelSelection);
    menus().PushMenu(GameState::Shopping);
    menus().PushMenu(GameState::TargetScreen);
    Step(2);
    Tap("Canvas/Target/PlayButton");
  }

  shopping::Shopping* Shop() {
    engine::GameObject* live = menus().LiveScreen(GameState::Shopping);
    return live != nullptr ? live->GetComponent<shopping::Shopping>() : nullptr;
  }
  checkout::OrderController& List() {
    return static_cast<checkout::OrderController&>(*Shop()->orderControllers[0]);
  }
  bool TimerRunning() { return Shop()->timer->activeInHierarchy(); }

  // Runs until the current customer stands at the counter with the timer going.
  void WaitForCustomer(double seconds = 8) {
    for (int f = 0; f < seconds * 60 && !TimerRunning(); ++f) Step();
    ASSERT_TRUE(TimerRunning()) << "no customer came to the counter";
  }

  std::string ItemPath(int item) { return "Canvas/Shopping/Shelves/Item" + std::to_string(item); }
  engine::GameObject& ShelfItem(int item) { return Get(ItemPath(item)); }
  void TapItem(int item) { Tap(ItemPath(item)); }
  bool Tappable(int item) {
    auto* button = ShelfItem(item).GetComponent<engine::Button>();
    return button->enabled() && button->interactable;
  }
  // The copy's flight time, as the scene would be set up with a slower or faster tween.
  void SetFlight(int item, float seconds) {
    ShelfItem(item).GetComponent<motion::MoveTween>()->duration = seconds;
  }

  engine::GameObject& Customer(int c) { return Shop()->customer[c]->gameObject(); }
  // What lies in slot `k` of customer c's cart, or none.
  engine::GameObject* InCart(int c, int k) {
    engine::GameObject* slot = Shop()->customer[c]->positions[k].get();
    return slot->ChildCount() > 0 ? slot->Child(0) : nullptr;
  }
  bool Leaving(int c) {
    auto moves = Customer(c).GetComponents<motion::MoveTween>();
    return moves[1]->playing();
  }
};

}  // namespace testing_game
