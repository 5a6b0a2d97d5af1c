#include "screens/purchase_successful.h"

#include "core/menu_manager.h"
#include "core/sound_manager.h"

namespace screens {

void PurchaseSuccessful::CloseButtonCallBack() {
  core::PlayOneShot(&core::SoundManager::button_Click);
  if (core::MenuManager* menus = core::MenuManager::Instance()) menus->PopMenu();
}

}  // namespace screens
