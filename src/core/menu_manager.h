#pragma once
// Shows and hides every screen through the navigation stack. In template mode each showing
// is a fresh copy of the screen's template, and hiding destroys it.
#include <map>
#include <vector>

#include "core/base_menu.h"
#include "core/game_state.h"
#include "core/managers.h"
#include "engine/component.h"

namespace core {

class MenuManager : public engine::Behaviour<MenuManager>, public UsesManagers {
 public:
  static constexpr const char* kTypeName = "MenuManager";
  static MenuManager* Instance();
  enum class Mode { Template = 0, Objects = 1 };

  std::vector<engine::Handle<BaseMenu>> menus;
  Mode mode = Mode::Template;

  void PushMenu(GameState state);
  void PopMenu();
  GameState NavigationStackPeek() const;

  const std::vector<GameState>& Stack() const { return navigationStack_; }
  // The live copy showing a state, if any.
  engine::GameObject* LiveScreen(GameState state) const;
  // The state one below the top of the stack (the screen a pop-up was opened over).
  bool StateBelowTop(GameState& out) const;
  // Whether the screen of that state opens over the screen beneath.
  bool IsPopup(GameState state) const;

  void Awake() override;
  void Start() override;

 private:
  void InformGameManager(GameState state);
  void ShowMenu(BaseMenu& menu);
  void HideMenu(BaseMenu& menu);
  void HideAllMenus();
  BaseMenu* GetMenuForState(GameState state) const;
  void PopulateMenuHashTable();
  void InitializeNavigationStack();

  engine::ObjectRef cam_;
  std::map<GameState, engine::Handle<BaseMenu>> menuTable_;
  std::vector<GameState> navigationStack_;
  std::map<GameState, engine::ObjectRef> createdMenus_;
};

}  // namespace core
