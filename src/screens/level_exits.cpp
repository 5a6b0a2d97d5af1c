#include "screens/level_exits.h"

#include "core/check.h"
#include "core/game_manager.h"
#include "core/menu_manager.h"
#include "core/sound_manager.h"
#include "engine/game_object.h"

namespace screens {

void SetLightbulb(const core::Managers& managers, bool shown) {
  if (core::GameManager* gm = managers.game.get())
    if (engine::GameObject* bulb = gm->lightbulb.get()) bulb->SetActive(shown);
}

void PushLevelStart(const core::GameManager& gm, core::MenuManager& menus) {
  if (gm.CurrentCategory() == 2) {
    menus.PushMenu(core::GameState::Shopping);
  } else if (gm.CurrentCategory() == 1) {
    menus.PushMenu(core::GameState::GamePlay);
  }
  menus.PushMenu(core::GameState::TargetScreen);
}

void ReplayLevel(const core::Managers& managers) {
  core::GameManager* gm = managers.game.get();
  core::MenuManager* menus = managers.menus.get();
  if (!TT_CHECK(gm != nullptr && menus != nullptr)) return;
  menus->PopMenu();
  PushLevelStart(*gm, *menus);
}

void CloseToMainMenu(const core::Managers& managers) {
  core::MenuManager* menus = managers.menus.get();
  if (!TT_CHECK(menus != nullptr)) return;
  menus->PopMenu();
  if (core::SoundManager* sound = managers.sound.get()) sound->Play_BGM(sound->mainMenuBGM);
  menus->PushMenu(core::GameState::MainMenu);
}

}  // namespace screens
