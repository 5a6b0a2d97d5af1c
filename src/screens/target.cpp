#include "screens/target.h"

#include <string>

#include "core/check.h"
#include "core/game_manager.h"
#include "core/menu_manager.h"
#include "core/object_switches.h"
#include "core/sound_manager.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "motion/tween.h"
#include "progress/game_stats.h"
#include "screens/free_coins.h"
#include "screens/level_exits.h"
#include "screens/play_screen_beneath.h"
#include "screens/purchase_rules.h"
#include "services/language_manager.h"

namespace screens {

namespace {

using core::SetText;

int LevelCustomers(core::GameManager& gm) {
  return gm.LevelAt(gm.CurrentLevel()).customers;
}

}  // namespace

void Target::Start() {
  UpdateUI();
  core::GameManager* gm = managers.game.get();
  if (!TT_CHECK(gm != nullptr)) return;
  // A reward paid while this screen is up takes its free-coins offer away.
  gm->OnRewardPaid(*this, [this] { core::SetActive(panelAd, false); });
  // The machine levels offer their machine before play, until the player owns it.
  const progress::MachineOffer offer = gm->LevelAt(gm->CurrentLevel()).machineOffer;
  if ((offer == progress::MachineOffer::kCardReader && gm->cardReader == 0) ||
      (offer == progress::MachineOffer::kBarcodeReader && gm->barcodeReader == 0)) {
    if (core::MenuManager* menus = managers.menus.get())
      menus->PushMenu(core::GameState::MachineUnlockPopup);
  }
}

// Every frame, also under a pop-up and while play is frozen, so purchases and rewards show at
// once.
void Target::Update() {
  UpdateUI();
}

void Target::UpdateUI() {
  core::GameManager* gm = managers.game.get();
  if (!TT_CHECK(gm != nullptr)) return;
  int needed = LevelCustomers(*gm);
  SetText(bagCount, std::to_string(gm->bags));
  SetText(candyCount, std::to_string(gm->candies));
  SetText(icecreamCount, std::to_string(gm->icecreams));
  SetText(level, services::Translated(services::TextKey::TargetLevel, "n",
                                      std::to_string(gm->CurrentLevel() + 1)));
  SetText(customers,
          services::Translated(services::TextKey::TargetCustomers, "n", std::to_string(needed)));
  SetText(totalCoins, std::to_string(gm->coins));

  bool tooFew = gm->bags < needed;
  if (engine::GameObject* picture = bags.get())
    if (auto* pulse = picture->GetComponent<motion::ScaleTween>()) pulse->SetEnabled(tooFew);
  if (engine::GameObject* mark = highlighter.get()) mark->SetActive(tooFew);
}

void Target::PlayButtonCallBack() {
  managers.PlayOneShot(&core::SoundManager::button_Click);
  PlayScreenBeneath play = PlayScreenBeneath::Find(managers, core::GameState::TargetScreen, "Play");
  core::GameManager* gm = managers.game.get();
  core::MenuManager* menus = managers.menus.get();
  if (!play || gm == nullptr || menus == nullptr) return;
  int needed = play.NoOfCustomers();
  if (gm->bags < needed) {
    menus->PushMenu(core::GameState::InsufficientBagsPopup);
    return;
  }
  engine::Scene& scene = this->scene();
  menus->PopMenu();
  // One bag per customer; saved with the next save, at the latest when the level ends.
  gm->SpendBags(needed);
  scene.SetTimeScale(1);
  play.UpdateHUD();
  play.Play();
}

void Target::HomeButtonCallBack() {
  managers.PlayOneShot(&core::SoundManager::button_Click);
  scene().SetTimeScale(1);
  CloseToMainMenu(managers);
}

void Target::StoreButtonCallBack() {
  managers.PlayOneShot(&core::SoundManager::button_Click);
  if (core::MenuManager* menus = managers.menus.get()) menus->PushMenu(core::GameState::Store);
}

void Target::FreeCoinsButtonCallBack() {
  OfferFreeCoins(*this, managers, "AdsDelayCallback", 0.15f);
}

void Target::RewardedVideoComplete() {
  PayFreeCoins(*this, managers);
}

void Target::BuyPowerUpButtonCallBack(int powerUp) {
  managers.PlayOneShot(&core::SoundManager::button_Click);
  core::GameManager* gm = managers.game.get();
  if (!TT_CHECK(gm != nullptr)) return;
  BuyConsumable(*gm, powerUp);
  gm->SetStats();
  PlayScreenBeneath::Find(managers, core::GameState::TargetScreen, "purchase").UpdateHUD();
  UpdateUI();
}

}  // namespace screens
