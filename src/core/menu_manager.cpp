#include "core/menu_manager.h"

#include "core/check.h"
#include "core/game_manager.h"
#include "core/object_switches.h"
#include "engine/instance.h"
#include "engine/scene.h"
#include "engine/services/platform.h"

namespace core {

namespace {
engine::Handle<MenuManager> gInstance;
}

MenuManager* MenuManager::Instance() {
  return engine::FindInstance(gInstance);
}

void BaseMenu::BackBtnPressed() {
  managers.PopMenu();
}

void MenuManager::Awake() {
  if (scene().CountWithTag("MenuManager") < 2) {
    gameObject().dontDestroyOnLoad = true;
  } else {
    scene().Destroy(gameObject());
    return;
  }
  gInstance = this;
  if (GameManager* gm = managers.game.get()) gm->SubscribeGameStateChanged([](GameState) {});
}

void MenuManager::Start() {
  scene().platform.SetOrientation(engine::Orientation::LandscapeLeft);
  started_ = true;
  startFrame_ = scene().time().frame;
  PopulateMenuHashTable();
  InitializeNavigationStack();
  HideAllMenus();
  if (!navigationStack_.empty()) {
    if (BaseMenu* top = GetMenuForState(navigationStack_.back())) ShowMenu(*top);
  } else if (GameManager* gm = managers.game.get()) {
    PushMenu(gm->initialState);
  }
}

void MenuManager::PopulateMenuHashTable() {
  menuTable_.clear();
  createdMenus_.clear();
  for (auto& handle : menus) AddToTable(handle);
}

void MenuManager::AddToTable(const engine::Handle<BaseMenu>& handle) {
  BaseMenu* menu = handle.get();
  if (menu == nullptr) return;
  // A second screen for a state would make the table ambiguous: the first one wins.
  if (menuTable_.count(menu->state)) {
    scene().log.Error("Two screens for state " + std::string(GameStateName(menu->state)));
    return;
  }
  menuTable_[menu->state] = handle;
  menu->gameObject().SetActive(true);
  menu->gameObject().SetActive(false);
}

void MenuManager::BuildPendingMenus() {
  // Taken out first: a builder never sees, or adds to, the list being walked.
  std::vector<std::pair<GameState, MenuBuilder>> pending;
  pending.swap(pendingMenus);
  for (auto& [state, build] : pending) {
    BaseMenu* menu = build ? build() : nullptr;
    if (menu == nullptr) continue;
    if (menu->state != state)
      scene().log.Error("Screen for state " + std::string(GameStateName(state)) + " shows " +
                        std::string(GameStateName(menu->state)));
    BindManagers(menu->gameObject(), managers);
    menus.emplace_back(menu);
    if (started_) AddToTable(menus.back());
  }
}

void MenuManager::Update() {
  // The first picture goes out without the screens it does not show; the rest are built on
  // the frame after it, so a first tap finds them ready.
  if (!pendingMenus.empty() && scene().time().frame == startFrame_) return;
  BuildPendingMenus();
  engine::Component::Update();
}

void MenuManager::InitializeNavigationStack() {
  GameManager* gm = managers.game.get();
  if (gm != nullptr) {
    if (auto stack = gm->TakeNavigationStack(scene().sceneName)) {
      navigationStack_ = std::move(*stack);
      return;
    }
  }
  navigationStack_.clear();
}

void MenuManager::HideAllMenus() {
  for (auto& [state, menu] : menuTable_)
    if (BaseMenu* m = menu.get()) HideMenu(*m);
}

BaseMenu* MenuManager::GetMenuForState(GameState state) {
  auto it = menuTable_.find(state);
  if (it == menuTable_.end() && !pendingMenus.empty()) {
    // Asked for before its template was built: build all that wait, in their usual order, so
    // the templates end up the same whenever this happens.
    BuildPendingMenus();
    it = menuTable_.find(state);
  }
  return it == menuTable_.end() ? nullptr : it->second.get();
}

void MenuManager::InformGameManager(GameState state) {
  GameManager* gm = managers.game.get();
  if (!TT_CHECK(gm != nullptr)) return;
  gm->RaiseGameStateChanged(state);
  gm->LeaveState();
}

void MenuManager::PushMenu(GameState state) {
  BaseMenu* menu = GetMenuForState(state);
  if (menu == nullptr) {
    scene().log.Error("No screen for state " + std::string(GameStateName(state)));
    return;
  }
  if (!menu->isPopup && !navigationStack_.empty())
    if (BaseMenu* top = GetMenuForState(navigationStack_.back())) HideMenu(*top);
  navigationStack_.push_back(state);
  InformGameManager(state);
  ShowMenu(*menu);
  if (GameManager* gm = managers.game.get()) gm->EnterState(state);
}

void MenuManager::PopMenu() {
  // The last screen is never closed: there would be nothing to show.
  if (navigationStack_.size() < 2) return;
  if (BaseMenu* top = GetMenuForState(navigationStack_.back())) HideMenu(*top);
  navigationStack_.pop_back();
  GameState a = navigationStack_.back();
  InformGameManager(a);
  if (BaseMenu* menu = GetMenuForState(a)) ShowMenu(*menu);
  if (GameManager* gm = managers.game.get()) gm->EnterState(a);
}

void MenuManager::OpenAlone(GameState state) {
  for (GameState shown : navigationStack_)
    if (BaseMenu* menu = GetMenuForState(shown)) HideMenu(*menu);
  navigationStack_.clear();
  PushMenu(state);
}

GameState MenuManager::NavigationStackPeek() const {
  return navigationStack_.empty() ? GameState::MainMenu : navigationStack_.back();
}

bool MenuManager::StateBelowTop(GameState& out) const {
  if (navigationStack_.size() < 2) return false;
  out = navigationStack_[navigationStack_.size() - 2];
  return true;
}

bool MenuManager::IsPopup(GameState state) {
  const BaseMenu* menu = GetMenuForState(state);
  return menu != nullptr && menu->isPopup;
}

engine::GameObject* MenuManager::LiveScreen(GameState state) const {
  auto it = createdMenus_.find(state);
  return it == createdMenus_.end() ? nullptr : it->second.get();
}

void MenuManager::ShowMenu(BaseMenu& menu) {
  if (mode == Mode::Objects) {
    menu.gameObject().SetActive(true);
    if (menu.isPopup) scene().AddCard(&menu.gameObject());
    return;
  }
  auto it = createdMenus_.find(menu.state);
  if (it != createdMenus_.end() && it->second) {
    it->second->SetActive(true);
    return;
  }
  engine::GameObject* canvas = scene().FindWithTag("Canvas");
  cam_ = canvas;
  engine::GameObject& copy = scene().Instantiate(menu.gameObject(), nullptr);
  copy.SetParent(canvas, false);
  copy.localScale = {1, 1, 1};
  copy.localPosition = {0, 0, 0};
  copy.SetActive(true);
  createdMenus_[menu.state] = &copy;
  // A pop-up is a card over the screen beneath it: nothing beneath pulses while it is up.
  if (menu.isPopup) scene().AddCard(&copy);
}

void MenuManager::HideMenu(BaseMenu& menu) {
  if (mode == Mode::Objects) {
    menu.gameObject().SetActive(false);
    return;
  }
  auto it = createdMenus_.find(menu.state);
  if (it == createdMenus_.end()) return;
  engine::GameObject* live = it->second.get();
  createdMenus_.erase(it);
  if (live == nullptr) return;
  live->SetActive(false);
  scene().Destroy(*live);
}

}  // namespace core
