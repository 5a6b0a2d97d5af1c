#include "screens/scenario_selection.h"

#include "core/game_manager.h"
#include "core/menu_manager.h"
#include "core/sound_manager.h"

namespace screens {

void ScenarioSelection::CategoryButtonCallBack(int chosen) {
  managers.PlayOneShot(&core::SoundManager::button_Click);
  if (core::GameManager* gm = managers.game.get()) gm->ChooseCategory(chosen);
  if (core::MenuManager* menus = managers.menus.get())
    menus->PushMenu(core::GameState::LevelSelection);
}

void ScenarioSelection::BackButtonCallBack() {
  managers.PlayOneShot(&core::SoundManager::button_Click);
  if (core::MenuManager* menus = managers.menus.get()) menus->PushMenu(core::GameState::MainMenu);
}

}  // namespace screens
