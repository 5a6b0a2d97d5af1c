#pragma once
#include "core/game_state.h"
#include "core/managers.h"
#include "engine/component.h"

namespace core {

// Base of every screen: the state it stands for and whether it opens over the screen beneath.
class BaseMenu : public engine::Component, public UsesManagers {
 public:
  GameState state = GameState::MainMenu;
  bool isPopup = false;

  virtual void BackBtnPressed();
  virtual void NextButtonPressed() {}
  virtual void MenuWillAppear() {}
  virtual void MenuDidAppear() {}
  virtual void MenuWillDisappear() {}
  virtual void MenuDidDisappear() {}
};

// Gives a screen class its copy and its name; Base is BaseMenu or a screen base built on it.
template <class Derived, class Base = BaseMenu>
class Menu : public engine::Behaviour<Derived, Base> {};

}  // namespace core
