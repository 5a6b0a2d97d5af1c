#include "screens/level_exits.h"

#include "core/check.h"
#include "core/game_manager.h"
#include "core/menu_manager.h"
#include "core/sound_manager.h"
#include "engine/game_object.h"

namespace screens {

void SetLightbulb(bool shown) {
  if (core::GameManager* gm = core::GameManager::Instance())
    if (engine::GameObject* bulb = gm->lightbulb.get()) bulb->SetActive(shown);
}

void PushLevelStart(const core::GameManager& gm, core::MenuManager& menus) {
  if (gm.currentCategory == 2) {
    menus.PushMenu(core::GameState::Shopping);
  } else if (gm.currentCategory == 1) {
    menus.PushMenu(core::GameState::GamePlay);
  }
  menus.PushMenu(core::GameState::TargetScreen);
}

void ReplayLevel() {
  core::GameManager* gm = core::GameManager::Instance();
  core::MenuManager* menus = core::MenuManager::Instance();
  if (!TT_CHECK(gm != nullptr && menus != nullptr)) return;
  menus->PopMenu();
  PushLevelStart(*gm, *menus);
}

void CloseToMainMenu() {
  core::MenuManager* menus = core::MenuManager::Instance();
  if (!TT_CHECK(menus != nullptr)) return;
  menus->PopMenu();
  if (core::SoundManager* sound = core::SoundManager::Instance())
    sound->Play_BGM(sound->mainMenuBGM);
  menus->PushMenu(core::GameState::MainMenu);
}

}  // namespace screens
