#include "screens/play_screen_beneath.h"

#include <string>

#include "core/menu_manager.h"
#include "core/play_screen.h"
#include "engine/game_object.h"
#include "engine/scene.h"

namespace screens {

namespace {

// Into the log of the game the menu manager belongs to; with none, of the scene built last.
void Fault(const core::MenuManager* menus, const std::string& text) {
  engine::Scene* scene = menus != nullptr ? &menus->scene() : engine::Scene::Current();
  if (scene != nullptr) scene->log.Error(text);
}

}  // namespace

PlayScreenBeneath PlayScreenBeneath::Find(const core::Managers& managers, core::GameState popup,
                                          const char* action) {
  PlayScreenBeneath found;
  const std::string what = std::string(core::GameStateName(popup)) + " " + action + ": ";
  core::MenuManager* menus = managers.menus.get();
  if (menus == nullptr) {
    Fault(menus, what + "no menu manager");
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
    Fault(menus, what + "not over a play screen");
    return found;
  }
  engine::GameObject* live = menus->LiveScreen(below);
  if (below != core::GameState::GamePlay && below != core::GameState::Shopping) {
    Fault(menus, what + "not over a play screen but " + std::string(core::GameStateName(below)));
    return found;
  }
  found.screen_ = live != nullptr ? live->GetComponent<core::PlayScreen>() : nullptr;
  found.checkout_ = below == core::GameState::GamePlay;
  if (!found) Fault(menus, what + "the play screen beneath is not live");
  return found;
}

PlayScreenBeneath::operator bool() const {
  return screen_.get() != nullptr;
}

core::PlayScreen* PlayScreenBeneath::Checkout() const {
  return checkout_ ? screen_.get() : nullptr;
}

int PlayScreenBeneath::NoOfCustomers() const {
  core::PlayScreen* play = screen_.get();
  return play != nullptr ? play->CustomersLeft() : 0;
}

void PlayScreenBeneath::Play() const {
  if (core::PlayScreen* play = screen_.get()) play->Play();
}

void PlayScreenBeneath::UpdateHUD() const {
  if (core::PlayScreen* play = screen_.get()) play->UpdateHUD();
}

void PlayScreenBeneath::UpdateMachineStatus() const {
  if (core::PlayScreen* play = Checkout()) play->UpdateMachineStatus();
}

void PlayScreenBeneath::StartTimerAgain() const {
  if (core::PlayScreen* play = screen_.get()) play->StartTimerAgain();
}

void PlayScreenBeneath::Candy() const {
  if (core::PlayScreen* play = screen_.get()) play->Candy();
}

void PlayScreenBeneath::Icecream() const {
  if (core::PlayScreen* play = screen_.get()) play->Icecream();
}

core::PlayScreen* LiveTill(const core::Managers& managers) {
  core::MenuManager* menus = managers.menus.get();
  engine::GameObject* live =
      menus != nullptr ? menus->LiveScreen(core::GameState::GamePlay) : nullptr;
  return live != nullptr ? live->GetComponent<core::PlayScreen>() : nullptr;
}

}  // namespace screens
