#include "screens/quit.h"

#include "core/menu_manager.h"
#include "core/sound_manager.h"
#include "engine/scene.h"

namespace screens {

void Quit::YesBtnCallBack() {
  core::PlayOneShot(&core::SoundManager::button_Click);
  scene().platform.Quit();
}

void Quit::NoBtnCallBack() {
  core::PlayOneShot(&core::SoundManager::button_Click);
  if (core::MenuManager* menus = core::MenuManager::Instance()) menus->PopMenu();
}

}  // namespace screens
