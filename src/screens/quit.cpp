#include "screens/quit.h"

#include "core/menu_manager.h"
#include "core/sound_manager.h"
#include "engine/scene.h"

namespace screens {

void Quit::YesBtnCallBack() {
  managers.PlayOneShot(&core::SoundManager::button_Click);
  scene().platform.Quit();
}

void Quit::NoBtnCallBack() {
  managers.PlayOneShot(&core::SoundManager::button_Click);
  if (core::MenuManager* menus = managers.menus.get()) menus->PopMenu();
}

}  // namespace screens
