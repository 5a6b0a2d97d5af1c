// The machine offer: the machine big in the middle with its price, Buy now, Later, and two
// ways to more coins.
#include <string>

#include "scene/screens/economy_widgets.h"
#include "scene/screens/screen_builders.h"
#include "scene/ui_kit.h"
#include "screens/machine_unlock.h"
#include "screens/purchase_rules.h"
#include "services/language_manager.h"

namespace scene::screens {

namespace {

using engine::GameObject;
using ::screens::MachineUnlock;
namespace palette = ui::palette;

// One offer: the machine (an emoji, or the till's scanner when empty), its name and its price.
// Hidden until the offer picks it.
GameObject& Offer(GameObject& card, const std::string& name, const std::string& picture,
                  const std::string& title, int powerUp) {
  GameObject& offer = ui::Node(card, name, {0, 80}, {800, 300});
  ui::Panel(offer, "Glow", {-180, 0}, {250, 250}, palette::kYellow, 125);
  if (picture.empty())
    economy::ScannerPicture(offer, "Picture", {-180, 0}, 200);
  else
    ui::Glyph(offer, "Picture", picture, {-180, 0}, {210, 210});
  ui::Glyph(offer, "Sparkle", "✨", {-60, 110}, {70, 70});
  ui::Label(offer, "Name", title, {160, 60}, {420, 70}, 42);
  ui::Panel(offer, "PricePill", {160, -40}, {300, 96}, palette::kPaper, 48);
  economy::CoinAmount(offer, "Price", {160, -40}, ::screens::Price(powerUp), 48, palette::kInk);
  offer.SetActive(false);
  return offer;
}

}  // namespace

core::BaseMenu& BuildMachineUnlock(GameObject& templates) {
  GameObject& root = ui::ScreenRoot(templates, "MachineUnlock");
  auto& unlock = root.AddComponent<MachineUnlock>();
  unlock.state = core::GameState::MachineUnlockPopup;
  unlock.isPopup = true;

  ui::Backdrop(root);
  GameObject& card = economy::Card(root, "Card", {0, 0}, {940, 660});
  ui::Label(card, "Title", services::Translated(services::TextKey::UnlockTitle), {0, 270},
            {600, 70}, 50);

  unlock.cardReader =
      &Offer(card, "cardReader", "💳", services::Translated(services::TextKey::MachineCardReader),
             ::screens::kCardReader);
  unlock.barcodeReader = &Offer(card, "barcodeReader", "",
                                services::Translated(services::TextKey::MachineBarcodeReader),
                                ::screens::kBarcodeReader);

  GameObject& buyNow =
      ui::ButtonObj(card, "BuyNowButton", {-170, -132}, {360, 120}, palette::kGreen,
                    services::Translated(services::TextKey::UnlockBuyNow), "🛒", 44);
  ui::OnClick(buyNow, &unlock, [](MachineUnlock& m) { m.BuyNowButtonCallBack(); });
  GameObject& later = ui::ButtonObj(card, "BuyLaterButton", {200, -132}, {300, 120}, palette::kGrey,
                                    services::Translated(services::TextKey::UnlockLater), "⏳", 44);
  ui::TextOf(*later.Find("Label")).color = palette::kInk;
  ui::OnClick(later, &unlock, [](MachineUnlock& m) { m.BuyLaterButtonCallBack(); });

  GameObject& getCoins = ui::ButtonObj(
      card, "BuyCoinsButton", {economy::AdOffers() ? -170.0f : 0.0f, -254}, {360, 100},
      palette::kPurple, services::Translated(services::TextKey::CommonGetCoins), "🪙", 38);
  ui::OnClick(getCoins, &unlock, [](MachineUnlock& m) { m.BuyCoinsButtonCallBack(); });
  GameObject& free = economy::FreeCoinsButton(card, "FreeCoinButton", {200, -254}, {300, 100});
  ui::OnClick(free, &unlock, [](MachineUnlock& m) { m.FreeCoinButtonCallBack(); });
  return unlock;
}

}  // namespace scene::screens
