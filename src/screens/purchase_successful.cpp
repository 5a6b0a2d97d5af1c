#include "screens/purchase_successful.h"

#include "core/menu_manager.h"
#include "core/sound_manager.h"

namespace screens {

void PurchaseSuccessful::CloseButtonCallBack() {
  managers.PlayOneShot(&core::SoundManager::button_Click);
  if (core::MenuManager* menus = managers.menus.get()) menus->PopMenu();
}

}  // namespace screens
