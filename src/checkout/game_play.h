#pragma once
// The till screen and the controller of one checkout level: the level's figures from the
// level table, the level's coins, the shopping bag, the machine locks, the tutorial pointers
// and the star and poof effects. The HUD, the per-customer timer and its time score and the
// candy and ice-cream power-ups are the play screen's, shared with the shop. Customers, belt
// items, the calculator and the payment are their own components; this screen holds what
// lasts across their steps.
#include <vector>

#include "core/play_screen.h"
#include "engine/handle.h"
#include "engine/routine.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace checkout {

class Customer;
class HintCoach;
class OrderController;

class GamePlay : public core::Menu<GamePlay, core::PlayScreen> {
 public:
  static constexpr const char* kTypeName = "GamePlay";
  // The live till screen, or none while no till screen is showing: callers must check.
  static GamePlay* Instance();

  engine::ObjectRef calculator;
  engine::ObjectRef cardLock;
  engine::ObjectRef scannerLock;
  engine::ObjectRef totalButton;
  engine::ObjectRef addButton;
  engine::ObjectRef shopingBag;
  engine::ObjectRef cardMachine;
  engine::ObjectRef barcodeReader;
  // The keypad's keys; with the barcode reader owned the first 12 are switched off.
  std::vector<engine::Handle<engine::Button>> completeSetOfCalculatorButton;
  engine::ObjectRef cashMachineOpen;
  engine::ObjectRef cardMachineClosed;
  engine::Handle<engine::Text> moneyOnMachine;
  int moneyOnMachineINT = 0;  // the cash in the drawer, set when the screen is built
  engine::ObjectRef drawer;
  engine::ObjectRef starBurst2;
  engine::ObjectRef starBurst3;
  engine::ObjectRef poof;
  std::vector<engine::ObjectRef> background;
  std::vector<engine::ObjectRef> receipt;  // one per customer number
  engine::ObjectRef tutNumbers;
  engine::ObjectRef tutAdd;
  engine::ObjectRef tutTotal;
  engine::ObjectRef tutItem;
  engine::ObjectRef tutCash;
  engine::ObjectRef tutReceipt;
  engine::ObjectRef tutBarcode;
  engine::ObjectRef tutCard;
  std::vector<engine::Handle<OrderController>> orderControllers;
  engine::Handle<Customer> customerQueue;  // the customers who come to this till
  engine::Handle<HintCoach> hints;         // the hands that show the next step

  // The belt's order controller, the first of orderControllers, which this till makes the
  // shared wanted list when it starts; none when the screen was built without one. The till's
  // parts reach it through their gamePlay rather than through the shared list.
  OrderController* Orders() const;

  void Play() override;
  void UpdateMachineStatus() override;
  // The level's takings so far, paid into the coins when the level closes.
  int Takings() const override { return total_; }
  // The current customer's bill: AddToBill, then CollectBill.
  int Bill() const { return coinsEarned_; }
  // Whether the bag has slid out for the current customer.
  bool BagOut() const { return shopingBagTransition_; }
  void StartTimer();
  void OrderMoveable();
  void Reset();
  void ReceiveMoney();
  // An accepted price joins the current customer's bill.
  void AddToBill(int price);
  // The customer has paid: the bill joins the level's takings and a new bill starts.
  void CollectBill();
  void Candy() override;
  void Icecream() override;
  void ScannerLockClicked();
  void CardReaderLockClicked();
  void ResetStars();
  void ResetPoofEffect();
  // A piece let go off its target went back to its place: a soft bonk, and its hand soon.
  void WrongDrop();

  void Start() override;
  void Update() override;

 private:
  engine::Routine TutCurrency();

  bool shopingBagTransition_ = false;
  int coinsEarned_ = 0;
  int total_ = 0;
  engine::Routine ResetStarBurst();
  engine::Routine ResetPoof();
};

}  // namespace checkout
