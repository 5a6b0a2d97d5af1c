#include "screens/purchase_rules.h"

#include "core/game_manager.h"
#include "core/menu_manager.h"
#include "core/object_switches.h"
#include "core/saved_fields.h"
#include "core/sound_manager.h"
#include "progress/level_rules.h"

namespace screens {

namespace {

int* StockOf(core::GameManager& gm, int powerUp) {
  switch (powerUp) {
    case kBag:
      return &gm.bags;
    case kCandy:
      return &gm.candies;
    case kIcecream:
      return &gm.icecreams;
    case kCardReader:
      return &gm.cardReader;
    case kBarcodeReader:
      return &gm.barcodeReader;
    default:
      return nullptr;
  }
}

}  // namespace

int Price(int powerUp) {
  switch (powerUp) {
    case kBag:
      return progress::rules::kBagPrice;
    case kCandy:
      return progress::rules::kCandyPrice;
    case kIcecream:
      return progress::rules::kIcecreamPrice;
    case kCardReader:
      return progress::rules::kCardReaderPrice;
    case kBarcodeReader:
      return progress::rules::kBarcodeReaderPrice;
    default:
      return 0;
  }
}

Purchase BuyConsumable(core::GameManager& gm, int powerUp) {
  if (powerUp != kBag && powerUp != kCandy && powerUp != kIcecream) return Purchase::kNotSold;
  if (gm.coins < Price(powerUp)) {
    gm.managers.PlayOneShot(&core::SoundManager::bonk);
    gm.managers.PushMenu(core::GameState::InsufficientCoinsPopup);
    return Purchase::kTooFewCoins;
  }
  gm.SpendCoins(Price(powerUp));
  int& stock = *StockOf(gm, powerUp);
  stock = core::SaturatingAdd(stock, 1, 0, core::kMaxCount);
  return Purchase::kBought;
}

Purchase BuyMachine(core::GameManager& gm, int powerUp) {
  if (powerUp != kCardReader && powerUp != kBarcodeReader) return Purchase::kNotSold;
  int& owned = *StockOf(gm, powerUp);
  gm.Purchased(powerUp);
  if (owned == 0 && gm.coins >= Price(powerUp)) {
    gm.SpendCoins(Price(powerUp));
    owned = 1;
    return Purchase::kBought;
  }
  if (owned == 1) {
    gm.managers.PushMenu(core::GameState::PurchaseSuccessfulPopup);
    return Purchase::kAlreadyOwned;
  }
  gm.managers.PlayOneShot(&core::SoundManager::bonk);
  gm.managers.PushMenu(core::GameState::InsufficientCoinsPopup);
  return Purchase::kTooFewCoins;
}

}  // namespace screens
