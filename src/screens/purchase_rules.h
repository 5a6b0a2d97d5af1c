#pragma once
// What coins buy, and the one rule every shop counter of the game follows: the Target screen,
// the store, the insufficient-power-ups pop-up and the machine offer all sell through here, so
// a price or a refusal can never differ between them.
namespace core {
class GameManager;
}

namespace screens {

// The item numbers the buy buttons pass.
enum PowerUp : int {
  kBag = 0,
  kCandy = 1,
  kIcecream = 2,
  kCardReader = 3,
  kBarcodeReader = 4,
};

enum class Purchase {
  kBought,
  kTooFewCoins,   // the insufficient-coins pop-up was pushed
  kAlreadyOwned,  // a machine the player has: nothing charged
  kNotSold,       // not an item of this rule
};

// The price in coins of an item, 0 for a number that is no item.
int Price(int powerUp);

// A bag, candy or ice cream: with coins at least the price, the price is taken and one more is
// in stock; otherwise the insufficient-coins pop-up is pushed and nothing changes.
Purchase BuyConsumable(core::GameManager& gm, int powerUp);

// The card reader or the barcode reader, bought once. Not owned and affordable: the price is
// taken and the machine is owned. Owned already: nothing is charged and the purchase-successful
// pop-up is pushed; too few coins: the insufficient-coins pop-up. A success pushes nothing: the
// seller announces it once it has refreshed what the machine changes.
Purchase BuyMachine(core::GameManager& gm, int powerUp);

}  // namespace screens
