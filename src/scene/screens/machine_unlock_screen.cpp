// The machine offer: the machine big in the middle with its price, Buy now, Later, and two
// ways to more coins.
#include <string>

#include "scene/screens/economy_widgets.h"
#include "scene/screens/screen_builders.h"
#include "scene/ui_kit.h"
#include "screens/machine_unlock.h"
#include "screens/purchase_rules.h"

namespace scene::screens {

namespace {

using engine::GameObject;
using ::screens::MachineUnlock;
namespace palette = ui::palette;

// One offer: the machine, its name and its price. Hidden until the offer picks it.
GameObject& Offer(GameObject& card, const std::string& name, const std::string& picture,
                  const std::string& title, int powerUp) {
  GameObject& offer = ui::Node(card, name, {0, 70}, {800, 320});
  ui::Panel(offer, "Glow", {-180, 0}, {270, 270}, palette::kYellow, 135);
  ui::Glyph(offer, "Picture", picture, {-180, 0}, {210, 210});
  ui::Glyph(offer, "Sparkle", "✨", {-60, 110}, {70, 70});
  ui::Label(offer, "Name", title, {150, 60}, {400, 70}, 44);
  ui::Panel(offer, "PricePill", {150, -40}, {300, 96}, palette::kPaper, 48);
  economy::CoinAmount(offer, "Price", {150, -40}, ::screens::Price(powerUp), 48, palette::kInk);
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
  ui::Label(card, "Title", "New machine!", {0, 266}, {600, 70}, 50);

  unlock.cardReader = &Offer(card, "cardReader", "💳", "Card reader", ::screens::kCardReader);
  unlock.barcodeReader =
      &Offer(card, "barcodeReader", "📟", "Barcode reader", ::screens::kBarcodeReader);

  GameObject& buyNow = ui::ButtonObj(card, "BuyNowButton", {-170, -150}, {360, 120},
                                     palette::kGreen, "Buy now", "🛒", 44);
  ui::OnClick(buyNow, &unlock, [](MachineUnlock& m) { m.BuyNowButtonCallBack(); });
  GameObject& later = ui::ButtonObj(card, "BuyLaterButton", {200, -150}, {300, 120},
                                    palette::kGrey, "Later", "⏳", 44);
  ui::TextOf(*later.Find("Label")).color = palette::kInk;
  ui::OnClick(later, &unlock, [](MachineUnlock& m) { m.BuyLaterButtonCallBack(); });

  GameObject& getCoins = ui::ButtonObj(card, "BuyCoinsButton", {-170, -276}, {360, 100},
                                       palette::kPurple, "Get coins", "🪙", 38);
  ui::OnClick(getCoins, &unlock, [](MachineUnlock& m) { m.BuyCoinsButtonCallBack(); });
  GameObject& free = economy::FreeCoinsButton(card, "FreeCoinButton", {200, -276}, {300, 100});
  ui::OnClick(free, &unlock, [](MachineUnlock& m) { m.FreeCoinButtonCallBack(); });
  return unlock;
}

}  // namespace scene::screens
