#include "screens/store.h"

#include <string>

#include "core/check.h"
#include "core/game_manager.h"
#include "core/menu_manager.h"
#include "core/object_switches.h"
#include "core/play_screen.h"
#include "core/sound_manager.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "motion/tween.h"
#include "progress/level_rules.h"
#include "screens/free_coins.h"
#include "screens/play_screen_beneath.h"
#include "screens/purchase_rules.h"
#include "services/ad_service.h"

namespace screens {

namespace {

using core::SetActive;
using core::SetText;

}  // namespace

void Store::Start() {
  core::GameManager* gm = managers.game.get();
  if (!TT_CHECK(gm != nullptr)) return;
  motion::MoveTween* slide = nullptr;
  if (engine::GameObject* box = dialogueBox.get()) slide = box->GetComponent<motion::MoveTween>();
  // Only from the main menu does the box slide in; over a level it is simply there.
  if (gm->PreviousState() == core::GameState::MainMenu) {
    if (slide != nullptr) slide->SetEnabled(true);
    if (gm->Upgrades()) TabSwitch(kMachinesPage);
  } else if (slide != nullptr) {
    slide->SetEnabled(false);
  }
  // A tap on a machine's lock in play comes to see that machine.
  if (gm->PreviousState() == core::GameState::CardLock ||
      gm->PreviousState() == core::GameState::ScannerLock)
    TabSwitch(kMachinesPage);
}

// The balance follows every purchase and reward at once, also a reward paid while the store
// is up.
void Store::Update() {
  if (core::GameManager* gm = managers.game.get()) SetText(uiCoinsText, gm->coins);
}

bool Store::PageShown(int number) const {
  engine::GameObject* page = storeTabs[number].get();
  return page != nullptr && page->activeSelf();
}

void Store::TabSwitch(int number) {
  managers.PlayOneShot(&core::SoundManager::button_Click);
  for (const engine::ObjectRef& page : storeTabs) SetActive(page, false);
  if (number >= 0 && number < static_cast<int>(storeTabs.size()) && storeTabs[number])
    SetActive(storeTabs[number], true);
  else
    scene().log.Error("Store TabSwitch: no page " + std::to_string(number));
  UpdateStore();
}

void Store::UpdateStore() {
  core::GameManager* gm = managers.game.get();
  if (!TT_CHECK(gm != nullptr)) return;
  if (PageShown(kPowerUpsPage)) {
    SetText(uiCandyCountText, gm->candies);
    SetText(uiIcecreamCountText, gm->icecreams);
    SetText(uiBagCountText, gm->bags);
  }
  if (PageShown(kMachinesPage)) {
    // The covers only ever come off; a store shown later starts covered again.
    if (gm->level >= progress::rules::kCardReaderRow) SetActive(cardReaderLock, false);
    if (gm->level >= progress::rules::kBarcodeReaderRow) SetActive(barcodeReaderLock, false);
    SetActive(cardReaderOwned, gm->cardReader == 1);
    SetActive(barcodeReaderOwned, gm->barcodeReader == 1);
  }
}

void Store::BuyPowerUpButtonCallBack(int powerUp) {
  managers.PlayOneShot(&core::SoundManager::button_Click);
  core::GameManager* gm = managers.game.get();
  if (!TT_CHECK(gm != nullptr)) return;
  if (powerUp == kBag || powerUp == kCandy || powerUp == kIcecream) {
    if (BuyConsumable(*gm, powerUp) == Purchase::kBought) UpdateStuff();
  } else if (powerUp == kCardReader || powerUp == kBarcodeReader) {
    if (BuyMachine(*gm, powerUp) == Purchase::kBought) {
      const engine::Handle<engine::Button>& buy =
          powerUp == kCardReader ? cardReaderBuy : barcodeReaderBuy;
      if (engine::Button* button = buy.get()) button->interactable = false;
      // Refresh the till before announcing: the refresh only applies while the store is
      // straight over the Target screen.
      UpdateStuff();
      managers.PushMenu(core::GameState::PurchaseSuccessfulPopup);
    }
  }
  gm->SetStats();
  UpdateStore();
}

void Store::UpdateStuff() {
  core::GameManager* gm = managers.game.get();
  if (gm == nullptr || gm->PreviousState() != core::GameState::TargetScreen) return;
  gm->SetStats();
  PlayScreenBeneath play =
      PlayScreenBeneath::Find(managers, core::GameState::TargetScreen, "store refresh");
  play.UpdateHUD();
  // Only the till has machines; the shop screen gets its counters refreshed and no more.
  if (play.Checkout() != nullptr) play.UpdateMachineStatus();
}

void Store::CloseStore() {
  services::AdService::Instance().ShowInterstitialAd();
  managers.PlayOneShot(&core::SoundManager::button_Click);
  if (core::MenuManager* menus = managers.menus.get()) menus->PopMenu();
  // A machine bought here shows at the till at once, however the store was reached (through a
  // lock, the machine offer, the Target screen): a lock left over it would say it is not ours.
  if (core::PlayScreen* till = LiveTill(managers)) till->UpdateMachineStatus();
}

void Store::FreeCoinsButtonCallBack() {
  OfferFreeCoins(*this, managers, "AdsDelayCallbackReward", 0.15f);
}

void Store::RewardedVideoComplete() {
  PayFreeCoins(*this, managers);
}

}  // namespace screens
