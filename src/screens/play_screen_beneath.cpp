#include "screens/play_screen_beneath.h"

#include <string>

#include "checkout/game_play.h"
#include "core/menu_manager.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "shopping/shopping.h"

namespace screens {

namespace {

void Fault(const std::string& text) {
  if (engine::Scene* scene = engine::Scene::Current()) scene->log.Error(text);
}

}  // namespace

PlayScreenBeneath PlayScreenBeneath::Find(const core::Managers& managers, core::GameState popup,
                                          const char* action) {
  PlayScreenBeneath found;
  const std::string what = std::string(core::GameStateName(popup)) + " " + action + ": ";
  core::MenuManager* menus = managers.menus.get();
  if (menus == nullptr) {
    Fault(what + "no menu manager");
    return found;
  }
  // Usually the pop-up is on top; a timed callback may come while another pop-up covers it,
  // so look for its own entry rather than taking the one below the top.
  const std::vector<core::GameState>& stack = menus->Stack();
  core::GameState below{};
  bool hasBelow = false;
  if (!stack.empty() && stack.back() == popup) {
    hasBelow = menus->StateBelowTop(below);
  } else {
    for (std::size_t i = stack.size(); i-- > 1;) {
      if (stack[i] != popup) continue;
      below = stack[i - 1];
      hasBelow = true;
      break;
    }
  }
  if (!hasBelow) {
    Fault(what + "not over a play screen");
    return found;
  }
  engine::GameObject* live = menus->LiveScreen(below);
  switch (below) {
    case core::GameState::GamePlay:
      found.checkout_ = live != nullptr ? live->GetComponent<checkout::GamePlay>() : nullptr;
      break;
    case core::GameState::Shopping:
      found.shop_ = live != nullptr ? live->GetComponent<shopping::Shopping>() : nullptr;
      break;
    default:
      Fault(what + "not over a play screen but " + std::string(core::GameStateName(below)));
      return found;
  }
  if (!found) Fault(what + "the play screen beneath is not live");
  return found;
}

PlayScreenBeneath::operator bool() const {
  return checkout_.get() != nullptr || shop_.get() != nullptr;
}

checkout::GamePlay* PlayScreenBeneath::Checkout() const {
  return checkout_.get();
}

shopping::Shopping* PlayScreenBeneath::Shop() const {
  return shop_.get();
}

int PlayScreenBeneath::NoOfCustomers() const {
  if (checkout::GamePlay* play = checkout_.get()) return play->noOfCustomers;
  if (shopping::Shopping* shop = shop_.get()) return shop->noOfCustomers;
  return 0;
}

void PlayScreenBeneath::Play() const {
  if (checkout::GamePlay* play = checkout_.get()) play->Play();
  if (shopping::Shopping* shop = shop_.get()) shop->Play();
}

void PlayScreenBeneath::UpdateHUD() const {
  if (checkout::GamePlay* play = checkout_.get()) play->UpdateHUD();
  if (shopping::Shopping* shop = shop_.get()) shop->UpdateHUD();
}

void PlayScreenBeneath::UpdateMachineStatus() const {
  if (checkout::GamePlay* play = checkout_.get()) play->UpdateMachineStatus();
}

void PlayScreenBeneath::StartTimerAgain() const {
  if (checkout::GamePlay* play = checkout_.get()) play->StartTimerAgain();
  if (shopping::Shopping* shop = shop_.get()) shop->StartTimerAgain();
}

void PlayScreenBeneath::Candy() const {
  if (checkout::GamePlay* play = checkout_.get()) play->Candy();
  if (shopping::Shopping* shop = shop_.get()) shop->Candy();
}

void PlayScreenBeneath::Icecream() const {
  if (checkout::GamePlay* play = checkout_.get()) play->Icecream();
  if (shopping::Shopping* shop = shop_.get()) shop->Icecream();
}

}  // namespace screens
