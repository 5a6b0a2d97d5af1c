#include "screens/play_screen_beneath.h"

#include <string>

#include "checkout/game_play.h"
#include "core/menu_manager.h"
#include "engine/game_object.h"
#include "engine/scene.h"

namespace screens {

namespace {

void Fault(const std::string& text) {
  if (engine::Scene* scene = engine::Scene::Current()) scene->log.Error(text);
}

}  // namespace

PlayScreenBeneath PlayScreenBeneath::Find(core::GameState popup, const char* action) {
  PlayScreenBeneath found;
  const std::string what = std::string(core::GameStateName(popup)) + " " + action + ": ";
  core::MenuManager* menus = core::MenuManager::Instance();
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
  switch (below) {
    case core::GameState::GamePlay: {
      engine::GameObject* live = menus->LiveScreen(below);
      checkout::GamePlay* play =
          live != nullptr ? live->GetComponent<checkout::GamePlay>() : nullptr;
      if (play == nullptr) {
        Fault(what + "the checkout screen beneath is not live");
        return found;
      }
      found.checkout_ = play;
      return found;
    }
    case core::GameState::Shopping:
      // The shop screen cannot be started, refreshed or given time from its pop-ups yet: it
      // has no level of its own so far. Its branch joins the checkout one when it has.
      Fault(what + "the shop screen beneath cannot be reached yet");
      return found;
    default:
      Fault(what + "not over a play screen but " + std::string(core::GameStateName(below)));
      return found;
  }
}

PlayScreenBeneath::operator bool() const {
  return checkout_.get() != nullptr;
}

checkout::GamePlay* PlayScreenBeneath::Checkout() const {
  return checkout_.get();
}

int PlayScreenBeneath::NoOfCustomers() const {
  checkout::GamePlay* play = checkout_.get();
  return play != nullptr ? play->noOfCustomers : 0;
}

void PlayScreenBeneath::Play() const {
  if (checkout::GamePlay* play = checkout_.get()) play->Play();
}

void PlayScreenBeneath::UpdateHUD() const {
  if (checkout::GamePlay* play = checkout_.get()) play->UpdateHUD();
}

void PlayScreenBeneath::UpdateMachineStatus() const {
  if (checkout::GamePlay* play = checkout_.get()) play->UpdateMachineStatus();
}

void PlayScreenBeneath::StartTimerAgain() const {
  if (checkout::GamePlay* play = checkout_.get()) play->StartTimerAgain();
}

void PlayScreenBeneath::Candy() const {
  if (checkout::GamePlay* play = checkout_.get()) play->Candy();
}

void PlayScreenBeneath::Icecream() const {
  if (checkout::GamePlay* play = checkout_.get()) play->Icecream();
}

}  // namespace screens
