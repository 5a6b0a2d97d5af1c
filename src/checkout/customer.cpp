#include "checkout/customer.h"

#include <string>

#include "checkout/game_play.h"
#include "checkout/order_controller.h"
#include "core/game_manager.h"
#include "core/menu_manager.h"
#include "core/object_switches.h"
#include "core/sound_manager.h"
#include "core/step_prompt.h"
#include "engine/game_object.h"
#include "engine/instance.h"
#include "engine/scene.h"
#include "engine/ui/button.h"
#include "motion/tween.h"

namespace checkout {

namespace {

using core::IsActive;
using core::SetActive;

engine::Handle<Customer> gInstance;

// The payment-piece rule's bill limits: up to each the next smaller piece pays.
constexpr int kSmallCoinLimit = 10;
constexpr int kCoinLimit = 30;
constexpr int kNoteLimit = 50;
constexpr float kRotateDelay = 1.5f;

}  // namespace

Customer* Customer::Instance() {
  return engine::FindInstance(gInstance);
}

void Customer::Start() {
  next_ = 0;
}

engine::Animation* Customer::Walker(int number) const {
  if (number < 0 || number >= static_cast<int>(customers.size())) return nullptr;
  return customers[number].get();
}

engine::GameObject* Customer::Wallet(int number) const {
  if (number < 0 || number >= static_cast<int>(wallet.size())) return nullptr;
  return wallet[number].get();
}

engine::GameObject* Customer::Piece(int piece) const {
  engine::GameObject* purse = Wallet(number_);
  if (purse == nullptr || piece == kNoPiece) return nullptr;
  engine::GameObject* holder = purse->Child(0);
  return holder != nullptr ? holder->Child(piece) : nullptr;
}

void Customer::SendCustomer() {
  StartRoutine("Wait", Wait());
}

engine::Routine Customer::Wait() {
  co_await engine::WaitSeconds{1};
  SelectCustomer();
  StopRoutines("Wait");
}

void Customer::Serve(int number, int items) {
  number_ = number;
  itemsLeft_ = items;
}

void Customer::SelectCustomer() {
  GamePlay* play = gamePlay.get();
  Serve(next_, play != nullptr ? play->levelRules.items : 0);
  if (engine::GameObject* figure = gameObject().Child(number_)) {
    figure->SetActive(true);
  } else {
    scene().log.Error("SelectCustomer: no figure for customer " + std::to_string(number_));
  }
  if (engine::Animation* walker = Walker(number_)) walker->Play("Walk");
  if (core::SoundManager* sound = managers.sound.get()) sound->Play_Loop(sound->footstep);
}

void Customer::CustomerStandOnCounter() {
  if (engine::Animation* walker = Walker(number_)) {
    walker->Stop();
    walker->Play("Idle");
    walker->gameObject().localEuler = {0, 180, 0};
  }
  if (core::SoundManager* sound = managers.sound.get()) sound->StopLoop();
  if (core::GameManager* gm = managers.game.get();
      gm != nullptr && gm->MachineBrokenOn(gm->CurrentLevel())) {
    managers.PushMenu(core::GameState::MachineRepairPopup);
    scene().SetTimeScale(0);
  }
  GamePlay* play = gamePlay.get();
  if (play != nullptr) play->StartTimer();
  if (OrderController* controller = play != nullptr ? play->Orders() : nullptr) {
    controller->PrepareOrder();
  } else {
    scene().log.Error("CustomerStandOnCounter: no order controller");
  }
}

void Customer::OrderComplete() {
  GamePlay* play = gamePlay.get();
  if (play == nullptr) return;
  if (engine::GameObject* total = play->totalButton.get()) {
    if (auto* button = total->GetComponent<engine::Button>()) button->SetEnabled(true);
    if (auto* pulse = total->GetComponent<motion::ScaleTween>()) pulse->SetEnabled(true);
  }
  if (play->Tutorial()) {
    SetActive(play->tutTotal, true);
    SetActive(play->tutNumbers, false);
  }
  if (core::StepPrompt* prompts = core::PromptsOf(play))
    prompts->Step(core::Line::PromptTotal, play->Tutorial());
}

int Customer::ChoosePiece() const {
  GamePlay* play = gamePlay.get();
  if (play == nullptr) return kNoPiece;
  if (IsActive(play->cardMachine)) return kCardPiece;
  const int bill = play->Bill();
  if (bill <= kSmallCoinLimit) return 4;
  if (bill <= kCoinLimit) return 3;
  if (bill <= kNoteLimit) return 2;
  return play->moneyOnMachineINT > kNoteLimit ? 1 : kNoPiece;
}

void Customer::ShowWallet() {
  scene().log.Info("show wallet");
  if (engine::GameObject* purse = Wallet(number_)) {
    purse->SetActive(true);
  } else {
    scene().log.Error("ShowWallet: no wallet for customer " + std::to_string(number_));
  }
  if (engine::GameObject* piece = Piece(ChoosePiece())) {
    // Its first move is set to play by itself, so switching it on brings the piece out.
    auto moves = piece->GetComponents<motion::MoveTween>();
    if (!moves.empty()) moves[0]->SetEnabled(true);
    if (auto* pulse = piece->GetComponent<motion::ScaleTween>()) pulse->SetEnabled(true);
  }
  Invoke("CurrencyRotate", kRotateDelay, [this] { CurrencyRotate(); });
}

void Customer::CurrencyRotate() {
  if (engine::GameObject* piece = Piece(ChoosePiece())) {
    auto moves = piece->GetComponents<motion::MoveTween>();
    if (moves.size() > 1) moves[1]->PlayForward();
    if (auto* turn = piece->GetComponent<motion::RotateTween>()) turn->PlayForward();
    // Out of the wallet's pocket, so it is drawn over the wallet and leaves with it.
    piece->SetParent(Wallet(number_), true);
    PieceOut();
  }
  if (GamePlay* play = gamePlay.get()) play->CollectBill();
}

void Customer::NextCustomerAppear() {
  GamePlay* play = gamePlay.get();
  if (play == nullptr) {
    scene().log.Error("NextCustomerAppear: no till screen");
    return;
  }
  play->Reset();
  if (engine::GameObject* figure = gameObject().Child(number_)) figure->SetActive(false);
  piecesLeft_ = 0;
  SetActive(play->calculator, false);
  play->CustomerLeft();
  play->UpdateHUD();
  if (play->CustomersLeft() >= 1) {
    next_ += 1;
    SelectCustomer();
    return;
  }
  if (OrderController* belt = play->Orders()) {
    belt->LevelRungUp();
  } else {
    OrderController::ClearList();
  }
  managers.PushMenu(core::GameState::LevelComplete);
}

}  // namespace checkout
