#pragma once
// The shop screen and the controller of the shopping half of a shopping level: the level's
// figures from the level table, the customers who come one after another with a cart, the
// wanted list through the shop's order controller and the effects. The HUD and the
// per-customer timer with its power-ups are the play screen's, shared with the till. When the
// last customer has shopped, the till takes over the level and rings up what was picked.
#include <vector>

#include "core/play_screen.h"
#include "core/wanted_list.h"
#include "engine/animation.h"
#include "engine/game_object.h"
#include "engine/handle.h"
#include "engine/routine.h"

namespace shopping {

class CustomerShopping;

class Shopping : public core::Menu<Shopping, core::PlayScreen> {
 public:
  static constexpr const char* kTypeName = "Shopping";
  // The live shop screen, or none while no shop screen is showing: callers must check.
  static Shopping* Instance();

  std::vector<engine::ObjectRef> background;
  std::vector<engine::Handle<engine::Animation>> customerAnimation;  // "Push" and "Idle"
  engine::ObjectRef poof;
  std::vector<engine::Handle<core::WantedList>> orderControllers;
  std::vector<engine::Handle<CustomerShopping>> customer;

  // The shop's wanted list, the first of orderControllers, which this screen makes the shared
  // list when it starts; none when the screen was built without one.
  core::WantedList* List() const;

  // The customer being served, by number within the level.
  int CustomerNumber() const { return number_; }
  // Wanted items of the current customer not yet tapped.
  int ItemsLeft() const { return itemCounter_; }
  // The next free slot in the current customer's cart.
  int CartSlot() const { return positionIndex_; }
  // A wanted item was tapped on the shelf.
  void ItemTaken() { itemCounter_ -= 1; }

  void Play() override;
  void SelectCustomer();
  void CustomerStandOnCounter();
  void MoveToCart(engine::GameObject& item);
  void OrderComplete();
  void NextCustomerAppear();
  void StartTimer();
  void Candy() override;
  void Icecream() override;
  void ResetPoofEffect();
  void ResetStars();
  void ItemClick(int itemNumber);

  void Start() override;

 private:
  engine::Routine Wait();
  engine::Routine ResetPoof();
  engine::Routine ResetStarBurst();
  // Safe lookups by customer number: none when the scene has no such customer.
  CustomerShopping* Shopper(int number) const;
  engine::Animation* Walker(int number) const;

  // The customer SelectCustomer brings next within the level, from 0; back to 0 when the shop
  // screen starts.
  int next_ = 0;
  int number_ = 0;
  int itemCounter_ = 0;
  int positionIndex_ = 0;
};

}  // namespace shopping
