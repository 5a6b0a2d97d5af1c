#pragma once
// The queue of customers at the till: brings them to the counter one after another, counts
// the items each still has to buy, enables the total key when all are bagged, opens the
// wallet with the payment piece that suits the bill, and when a customer has left calls the
// next one or ends the level. On the levels where a machine breaks down it asks for repair.
//
// Scene layout, by customer number c: child c of this object is figure c, with two
// MoveTweens (in to the counter, out of the shop); customers[c] animates it; wallet[c] holds
// its payment pieces as children 0..5 of its child 0 (1..4 cash, 5 the card).
#include <vector>

#include "core/managers.h"
#include "engine/animation.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/routine.h"

namespace checkout {

class GamePlay;

class Customer : public engine::Behaviour<Customer>, public core::UsesManagers {
 public:
  static constexpr const char* kTypeName = "Customer";
  // The live customer queue, or none while no till screen is showing: callers must check.
  static Customer* Instance();

  // The till screen these customers come to; set when the scene is built.
  engine::Handle<GamePlay> gamePlay;
  std::vector<engine::Handle<engine::Animation>> customers;
  std::vector<engine::ObjectRef> wallet;

  // The customer being served, by number within the level.
  int CustomerNumber() const { return number_; }
  // Items of the customer being served not yet bagged.
  int ItemsLeft() const { return itemsLeft_; }
  // Payment pieces out of the wallet and not yet handed over.
  int PiecesLeft() const { return piecesLeft_; }

  // Customer `number` is the one served now, with `items` to bag (SelectCustomer calls it
  // with the next customer and the level's number of items).
  void Serve(int number, int items);
  void ItemBagged() { itemsLeft_ -= 1; }
  // A payment piece has come out of the wallet, to be handed over.
  void PieceOut() { piecesLeft_ = 1; }
  void PieceHandedOver() { piecesLeft_ -= 1; }

  // The wallet pieces the code uses: 1..4 cash (the bigger the bill, the lower the number)
  // and 5 the card.
  static constexpr int kCardPiece = 5;
  static constexpr int kNoPiece = -1;

  void SendCustomer();
  void SelectCustomer();
  void CustomerStandOnCounter();
  void OrderComplete();
  void ShowWallet();
  void CurrencyRotate();
  void NextCustomerAppear();

  // The piece that pays the current bill, or kNoPiece when none can.
  int ChoosePiece() const;

  void Start() override;

 private:
  engine::Routine Wait();
  // Safe lookups by number: none when the scene has no such figure, wallet or piece.
  engine::Animation* Walker(int number) const;
  engine::GameObject* Wallet(int number) const;
  engine::GameObject* Piece(int piece) const;

  // The customer SelectCustomer brings next within the level, from 0; back to 0 when the till
  // screen starts.
  int next_ = 0;
  int number_ = 0;
  int itemsLeft_ = 0;
  int piecesLeft_ = 0;
};

}  // namespace checkout
