#include "screens/machine_unlock.h"

#include <string>

#include "core/check.h"
#include "core/game_manager.h"
#include "core/menu_manager.h"
#include "core/sound_manager.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "progress/level_rules.h"
#include "screens/free_coins.h"
#include "screens/level_exits.h"
#include "screens/play_screen_beneath.h"
#include "screens/purchase_rules.h"

namespace screens {

namespace {

bool Shown(const engine::ObjectRef& object) {
  engine::GameObject* o = object.get();
  return o != nullptr && o->activeSelf();
}

}  // namespace

void MachineUnlock::Start() {
  core::GameManager* gm = managers.game.get();
  if (!TT_CHECK(gm != nullptr)) return;
  SetLightbulb(managers, false);
  scene().log.Info(std::to_string(gm->CurrentLevel()));
  engine::GameObject* offer = nullptr;
  if (gm->level >= progress::rules::kBarcodeReaderRow)
    offer = barcodeReader.get();
  else if (gm->level >= progress::rules::kCardReaderRow)
    offer = cardReader.get();
  if (offer != nullptr) offer->SetActive(true);
}

void MachineUnlock::BuyNowButtonCallBack() {
  managers.PlayOneShot(&core::SoundManager::button_Click);
  core::GameManager* gm = managers.game.get();
  core::MenuManager* menus = managers.menus.get();
  if (!TT_CHECK(gm != nullptr && menus != nullptr)) return;
  int machine;
  if (Shown(cardReader))
    machine = kCardReader;
  else if (Shown(barcodeReader))
    machine = kBarcodeReader;
  else
    return;
  // Owned already or too few coins: the rule shows why, and the offer stays.
  if (BuyMachine(*gm, machine) != Purchase::kBought) return;
  SetLightbulb(managers, true);
  menus->PopMenu();
  menus->PushMenu(core::GameState::PurchaseSuccessfulPopup);
  // The bought machine takes the place of its lock on the till at once.
  PlayScreenBeneath play =
      PlayScreenBeneath::Find(managers, core::GameState::TargetScreen, "machine bought");
  if (play.Checkout() != nullptr) play.UpdateMachineStatus();
}

void MachineUnlock::BuyLaterButtonCallBack() {
  managers.PlayOneShot(&core::SoundManager::button_Click);
  SetLightbulb(managers, true);
  if (core::MenuManager* menus = managers.menus.get()) menus->PopMenu();
}

void MachineUnlock::BuyCoinsButtonCallBack() {
  managers.PlayOneShot(&core::SoundManager::button_Click);
  if (core::MenuManager* menus = managers.menus.get()) menus->PushMenu(core::GameState::Store);
}

void MachineUnlock::FreeCoinButtonCallBack() {
  OfferFreeCoins(*this, managers, "AdsDelayCallback", 0.15f);
}

void MachineUnlock::RewardedVideoComplete() {
  PayFreeCoins(*this, managers);
}

}  // namespace screens
