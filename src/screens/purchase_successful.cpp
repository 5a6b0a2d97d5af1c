#include "screens/purchase_successful.h"

#include "core/game_manager.h"
#include "core/menu_manager.h"
#include "core/object_switches.h"
#include "core/sound_manager.h"
#include "screens/purchase_rules.h"

namespace screens {

void PurchaseSuccessful::Start() {
  const core::GameManager* gm = managers.game.get();
  const int bought = gm != nullptr ? gm->LastPurchase() : 0;
  core::SetActive(cardReaderPicture, bought == kCardReader);
  core::SetActive(barcodeReaderPicture, bought == kBarcodeReader);
}

void PurchaseSuccessful::CloseButtonCallBack() {
  managers.PlayOneShot(&core::SoundManager::button_Click);
  if (core::MenuManager* menus = managers.menus.get()) menus->PopMenu();
}

}  // namespace screens
