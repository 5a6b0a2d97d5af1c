#pragma once
// Shows and hides every screen through the navigation stack. In template mode each showing
// is a fresh copy of the screen's template, and hiding destroys it.
#include <functional>
#include <map>
#include <utility>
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
  // Screens whose template is not built yet, in the order they are built: all of them on the
  // frame after the first picture, or at once when one of them is asked for sooner.
  using MenuBuilder = std::function<BaseMenu*()>;
  std::vector<std::pair<GameState, MenuBuilder>> pendingMenus;
  Mode mode = Mode::Template;

  void PushMenu(GameState state);
  void PopMenu();
  // Every screen on the stack closes and `state` opens alone, with nothing to go back to.
  void OpenAlone(GameState state);
  GameState NavigationStackPeek() const;

  const std::vector<GameState>& Stack() const { return navigationStack_; }
  // The live copy showing a state, if any.
  engine::GameObject* LiveScreen(GameState state) const;
  // The state one below the top of the stack (the screen a pop-up was opened over).
  bool StateBelowTop(GameState& out) const;
  // Whether the screen of that state opens over the screen beneath.
  bool IsPopup(GameState state);
  // Builds every template still waiting, binds it to the managers and files it by state.
  void BuildPendingMenus();

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void InformGameManager(GameState state);
  void ShowMenu(BaseMenu& menu);
  void HideMenu(BaseMenu& menu);
  void HideAllMenus();
  BaseMenu* GetMenuForState(GameState state);
  void PopulateMenuHashTable();
  void AddToTable(const engine::Handle<BaseMenu>& handle);
  void InitializeNavigationStack();

  engine::ObjectRef cam_;
  std::map<GameState, engine::Handle<BaseMenu>> menuTable_;
  std::vector<GameState> navigationStack_;
  std::map<GameState, engine::ObjectRef> createdMenus_;
  bool started_ = false;
  long long startFrame_ = 0;
};

}  // namespace core
