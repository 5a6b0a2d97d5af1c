#include "screens/scenario_selection.h"

#include "core/game_manager.h"
#include "core/menu_manager.h"
#include "core/sound_manager.h"

namespace screens {

void ScenarioSelection::CategoryButtonCallBack(int chosen) {
  core::PlayOneShot(&core::SoundManager::button_Click);
  if (core::GameManager* gm = core::GameManager::Instance()) gm->currentCategory = chosen;
  if (core::MenuManager* menus = core::MenuManager::Instance())
    menus->PushMenu(core::GameState::LevelSelection);
}

void ScenarioSelection::BackButtonCallBack() {
  core::PlayOneShot(&core::SoundManager::button_Click);
  if (core::MenuManager* menus = core::MenuManager::Instance())
    menus->PushMenu(core::GameState::MainMenu);
}

}  // namespace screens
