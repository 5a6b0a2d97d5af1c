#include "shopping/shopping.h"

#include <string>

#include "core/game_manager.h"
#include "core/menu_manager.h"
#include "core/object_switches.h"
#include "core/sound_manager.h"
#include "core/step_prompt.h"
#include "engine/instance.h"
#include "engine/scene.h"
#include "motion/tween.h"
#include "shopping/customer_shopping.h"

namespace shopping {

namespace {

engine::Handle<Shopping> gInstance;

using core::SetActive;

}  // namespace

core::WantedList* Shopping::List() const {
  return orderControllers.empty() ? nullptr : orderControllers[0].get();
}

Shopping* Shopping::Instance() {
  return engine::FindInstance(gInstance);
}

CustomerShopping* Shopping::Shopper(int number) const {
  if (number < 0 || number >= static_cast<int>(customer.size())) return nullptr;
  return customer[number].get();
}

engine::Animation* Shopping::Walker(int number) const {
  if (number < 0 || number >= static_cast<int>(customerAnimation.size())) return nullptr;
  return customerAnimation[number].get();
}

void Shopping::Start() {
  isPlaying = false;
  core::GameManager* gm = managers.game.get();
  TakeLevel(gm != nullptr ? gm->CurrentLevel() : 0);
  UpdateHUD();
  if (core::SoundManager* sound = managers.sound.get()) sound->Play_BGM(sound->gamePlayBGM);
  if (!background.empty()) SetActive(background[0], true);
  if (core::WantedList* controller = List()) {
    controller->gameObject().SetActive(true);
    core::WantedList::SetCurrent(controller);
  }
  next_ = 0;
}

void Shopping::Play() {
  StartRoutine("Wait", Wait());
}

engine::Routine Shopping::Wait() {
  co_await engine::WaitSeconds{1};
  SelectCustomer();
  StopRoutines("Wait");
}

void Shopping::SelectCustomer() {
  positionIndex_ = 0;
  number_ = next_;
  itemCounter_ = levelRules.items;
  CustomerShopping* shopper = Shopper(number_);
  if (shopper == nullptr) {
    scene().log.Error("SelectCustomer: the shop has no customer " + std::to_string(number_));
    return;
  }
  shopper->gameObject().SetActive(true);
  if (engine::Animation* walk = Walker(number_)) walk->Play("Push");
  if (core::SoundManager* sound = managers.sound.get()) sound->Play_Loop(sound->footstep);
}

void Shopping::CustomerStandOnCounter() {
  scene().log.Info("Customer Stand");
  if (core::SoundManager* sound = managers.sound.get()) sound->StopLoop();
  if (engine::Animation* walk = Walker(number_)) {
    walk->Stop();
    walk->Play("Idle");
  }
  if (core::WantedList* list = List()) {
    list->PrepareItems(levelRules.items, Tutorial());
  } else {
    scene().log.Error("CustomerStandOnCounter: no order controller");
  }
  if (core::StepPrompt* prompts = core::PromptsOf(this))
    prompts->Step(core::Line::PromptCart, Tutorial());
  StartTimer();
}

void Shopping::MoveToCart(engine::GameObject& item) {
  if (CustomerShopping* shopper = Shopper(number_)) {
    shopper->SetItemPosition(item, positionIndex_);
  } else {
    scene().log.Error("MoveToCart: the shop has no customer " + std::to_string(number_));
  }
  positionIndex_ += 1;
}

void Shopping::OrderComplete() {
  engine::Animation* walk = Walker(number_);
  if (walk != nullptr) walk->Stop();
  if (CustomerShopping* shopper = Shopper(number_)) {
    auto moves = shopper->gameObject().GetComponents<motion::MoveTween>();
    if (moves.size() >= 2) {
      moves[1]->PlayForward();
    } else {
      scene().log.Error("OrderComplete: customer " + std::to_string(number_) + " has no way out");
    }
  }
  if (walk != nullptr) walk->Play("Push");
  StopTimer();
}

void Shopping::NextCustomerAppear() {
  if (CustomerShopping* shopper = Shopper(number_)) shopper->gameObject().SetActive(false);
  if (core::WantedList* list = List()) list->ResetItems();
  CustomerLeft();
  UpdateHUD();
  if (CustomersLeft() <= 0) {
    // The till takes the level over and rings up what the customers picked.
    managers.PushMenu(core::GameState::GamePlay);
    return;
  }
  next_ += 1;
  SelectCustomer();
}

void Shopping::StartTimer() {
  scene().log.Info("start");
  RunTimer(true);
}

void Shopping::Candy() {
  if (UseCandy()) ResetStars();
}

void Shopping::Icecream() {
  if (UseIcecream(CandyPointer::HiddenBeforeTheCount)) ResetStars();
}

void Shopping::ResetPoofEffect() {
  StartRoutine("ResetPoof", ResetPoof());
}

engine::Routine Shopping::ResetPoof() {
  co_await engine::WaitSeconds{0.5};
  SetActive(poof, false);
  StopRoutines("ResetPoof");
}

void Shopping::ResetStars() {
  StartRoutine("ResetStarBurst", ResetStarBurst());
}

engine::Routine Shopping::ResetStarBurst() {
  co_await engine::WaitSeconds{0.75};
  SetActive(starBurst, false);
  StopRoutines("ResetStarBurst");
}

void Shopping::ItemClick(int) {}

}  // namespace shopping
