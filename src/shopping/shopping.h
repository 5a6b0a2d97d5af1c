#pragma once
// The shop screen and the controller of the shopping half of a shopping level: the level's
// figures from the level table, the customers who come one after another with a cart, the
// wanted list through the shop's order controller, the per-customer timer with its power-ups,
// the HUD and the effects. When the last customer has shopped, the till takes over the level
// and rings up what was picked.
#include <vector>

#include "core/base_menu.h"
#include "engine/animation.h"
#include "engine/game_object.h"
#include "engine/handle.h"
#include "engine/routine.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace checkout {
class OrderController;
}

namespace shopping {

class CustomerShopping;

class Shopping : public core::Menu<Shopping> {
 public:
  static constexpr const char* kTypeName = "Shopping";
  // The live shop screen, or none while no shop screen is showing: callers must check.
  static Shopping* Instance();

  int noOfItems = 0;      // items each customer wants
  int noOfCustomers = 0;  // still to serve, the current one included
  int customerTime = 0;   // timer ticks of 1 s
  int customers = 0;      // the level's customers, fixed
  int level = 0;          // the level-table row
  engine::Handle<engine::Text> uiCoinsText;
  engine::Handle<engine::Text> uiCustomerCountText;
  engine::Handle<engine::Text> uiCandyCountText;
  engine::Handle<engine::Text> uiBagCountText;
  engine::Handle<engine::Text> uiIcecreamCountText;
  engine::ObjectRef candyButton;
  engine::ObjectRef icecreamButton;
  engine::ObjectRef tutIcecream;
  engine::ObjectRef tutCandy;
  int tutorial = 0;  // 1 in a tutorial level, else 0
  std::vector<engine::ObjectRef> background;
  std::vector<engine::Handle<engine::Animation>> customerAnimation;  // "Push" and "Idle"
  engine::ObjectRef poof;
  engine::ObjectRef starBurst;
  std::vector<engine::Handle<checkout::OrderController>> orderControllers;
  engine::ObjectRef timer;
  std::vector<engine::Handle<CustomerShopping>> customer;
  engine::Handle<engine::Image> timerBar;
  float timeTaken = 0;

  // The current customer within the level, from 0; back to 0 when a shop screen starts.
  static int n;
  int CustomerNumber = 0;
  int itemCounter = 0;    // wanted items not yet tapped
  int positionIndex = 0;  // the next free slot in the current customer's cart

  void Play();
  void UpdateHUD();
  void SelectCustomer();
  void CustomerStandOnCounter();
  void MoveToCart(engine::GameObject& item);
  void OrderComplete();
  void NextCustomerAppear();
  void StartTimer();
  void StartTimerAgain();
  void StopTimer();
  void Candy();
  void Icecream();
  void PauseButtonCallBack();
  void SettingsButtonCallBack();
  void ResetPoofEffect();
  void ResetStars();
  void ItemClick(int itemNumber);

  // True after the low-time alarm of the current timer run has gone off.
  bool AlarmRaised() const { return isPlaying; }

  void Start() override;

 private:
  engine::Routine Wait();
  engine::Routine Timer();
  engine::Routine ResetPoof();
  engine::Routine ResetStarBurst();
  void PausePlay(core::GameState state);
  // Safe lookups by customer number: none when the scene has no such customer.
  CustomerShopping* Shopper(int number) const;
  engine::Animation* Walker(int number) const;

  bool isPlaying = false;
};

}  // namespace shopping
