#pragma once
// Chooses and presents what customers buy. At the till: one item at a time on the belt with
// a random price, the calculator told what to expect, the item released for bagging once
// priced. In the shop: the items each customer asks for, on the wanted list and on the
// shelves, and the list of everything picked, which the till then rings up in that order.
#include <vector>

#include "core/managers.h"
#include "core/wanted_list.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/routine.h"

namespace checkout {

class GamePlay;

class OrderController : public engine::Behaviour<OrderController, core::WantedList>,
                        public core::UsesManagers {
 public:
  static constexpr const char* kTypeName = "OrderController";
  // Every controller has this many children, one per product; the child index is the item
  // number, shared by the belt, the wanted list and the shelves.
  static constexpr int kItemCount = 20;

  // The controller of the play screen showing now (the shared wanted list), or none.
  static OrderController* Current();

  // Where the belt's item number rests once an item has been priced: the ends of the belt's
  // range are then kept out of the next draw.
  static constexpr int kLastOrderNumber = 0;

  // The next entry of orderList (core/wanted_list.h) that the till half of a shopping level
  // puts on this belt; back to 0 when the belt starts and when the level is rung up.
  int orderNo = 0;
  std::vector<engine::ObjectRef> positions;          // wanted-list slots
  std::vector<engine::ObjectRef> calculatorButtons;  // keypad keys to highlight
  std::vector<engine::ObjectRef> items;  // shelf items, each with a Button and a SpawnMove
  // The till this belt belongs to; none for the shop's controller.
  engine::Handle<GamePlay> gamePlay;

  static void SetInstance(OrderController* controller);

  // The item on the belt now, by number; kLastOrderNumber once it was priced.
  int ItemOnBelt() const { return orderActive_; }
  // The price of the item on the belt.
  int Price() const { return orderPrice_; }
  // Whether the calculator came up for the customer at the counter.
  bool CalculatorIn() const { return isCalculatorIn_; }
  // The current shopper's items, all different, in the order they were drawn.
  const std::vector<int>& Wanted() const { return randomList_; }

  // The receipt is on the customer's wallet: the next customer's first item brings the
  // calculator up again.
  void ReceiptHandedOver() { isCalculatorIn_ = false; }
  // The level's last customer has left: the shop's picks are all rung up.
  void LevelRungUp() {
    orderNo = 0;
    ClearList();
  }

  void PrepareOrder();
  void OrderAtFinalPosition();
  void OrderDragableActive();
  void PrepareItems(int n, bool tutorial) override;
  void ResetItems() override;
  void CheckItem(int index) override;
  void UncheckItem(int index) override;
  void ResetAll();

  void Start() override;

 private:
  engine::Routine TutNumbers();
  // The item has stopped at the till: its price is said, and the step to key it begins.
  void SayArrival();
  int ChooseItemNumber();

  int myNumber = 0;
  int orderActive_ = 0;
  int orderPrice_ = 0;
  bool isCalculatorIn_ = false;
  std::vector<int> randomList_;
};

}  // namespace checkout
