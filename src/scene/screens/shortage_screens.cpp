// The small pop-ups around spending: not enough coins, not enough bags, no power-ups left, and
// a purchase made. Each says what is missing with pictures first and a few words after.
#include <string>

#include "scene/screens/economy_widgets.h"
#include "scene/screens/screen_builders.h"
#include "scene/treat_pictures.h"
#include "scene/ui_kit.h"
#include "screens/insufficient_powerups.h"
#include "screens/purchase_rules.h"
#include "screens/purchase_successful.h"
#include "screens/shortage_popup.h"
#include "services/language_manager.h"

namespace scene::screens {

namespace {

using engine::GameObject;
using engine::Vec2;
namespace palette = ui::palette;

template <class Screen>
Screen& PopupRoot(GameObject& templates, const std::string& name, core::GameState state) {
  GameObject& root = ui::ScreenRoot(templates, name);
  auto& screen = root.AddComponent<Screen>();
  screen.state = state;
  screen.isPopup = true;
  ui::Backdrop(root);
  return screen;
}

// A shortage: the card, the missing things' pictures with a question mark, the words, free
// coins and the close cross.
template <class Screen>
Screen& Shortage(GameObject& templates, const std::string& name, core::GameState state,
                 const std::string& pictures, const std::string& words) {
  Screen& screen = PopupRoot<Screen>(templates, name, state);
  GameObject& root = screen.gameObject();
  GameObject& card = economy::Card(root, "Card", {0, 0}, {780, 540});
  ui::Glyph(card, "Picture", pictures, {-40, 120}, {180, 180});
  ui::Glyph(card, "Question", "❓", {100, 150}, {110, 110});
  ui::Label(card, "Message", words, {0, -20}, {700, 70}, 48);
  GameObject& free = economy::FreeCoinsButton(card, "FreeCoinsButton", {0, -160}, {380, 140});
  ui::OnClick(free, &screen, [](Screen& s) { s.FreeCoinsButtonCallBack(); });
  ui::OnClick(economy::CloseCross(card, {330, 210}), &screen,
              [](Screen& s) { s.CloseButtonCallBack(); });
  return screen;
}

}  // namespace

core::BaseMenu& BuildInsufficientCoins(GameObject& templates) {
  return Shortage<::screens::InsufficientCoins>(
      templates, "InsufficientCoins", core::GameState::InsufficientCoinsPopup, "🪙",
      services::Translated(services::TextKey::ShortageCoins));
}

core::BaseMenu& BuildInsufficientBags(GameObject& templates) {
  return Shortage<::screens::InsufficientBags>(
      templates, "InsufficientBags", core::GameState::InsufficientBagsPopup, "🛍️",
      services::Translated(services::TextKey::ShortageBags));
}

core::BaseMenu& BuildInsufficientPowerups(GameObject& templates) {
  using ::screens::InsufficientPowerups;
  auto& screen = PopupRoot<InsufficientPowerups>(templates, "InsufficientPowerups",
                                                 core::GameState::InsufficientPowerupsPopup);
  GameObject& card = economy::Card(screen.gameObject(), "Card", {0, 0}, {920, 640});
  ui::Label(card, "Message", services::Translated(services::TextKey::ShortagePowerups), {-50, 250},
            {700, 70}, 40);
  ui::OnClick(economy::CloseCross(card, {400, 260}), &screen,
              [](InsufficientPowerups& s) { s.CloseButtonCallBack(); });

  struct Item {
    float x;
    const char* picture;
    const char* countName;
    const char* buyName;
    int powerUp;
    engine::Handle<engine::Text> InsufficientPowerups::*count;
  };
  const Item items[] = {
      {-200, "🍬", "uiCandyCountText", "BuyCandyButton", ::screens::kCandy,
       &InsufficientPowerups::uiCandyCountText},
      {200, scene::kIcecreamPicture, "uiIcecreamCountText", "BuyIcecreamButton",
       ::screens::kIcecream, &InsufficientPowerups::uiIcecreamCountText},
  };
  for (const Item& item : items) {
    GameObject& tile = ui::Panel(card, std::string(item.buyName) + "Tile", {item.x, 40}, {320, 220},
                                 palette::kPaper, 34);
    tile.GetComponent<engine::Image>()->borderColor = palette::kGrey;
    tile.GetComponent<engine::Image>()->borderWidth = 4;
    ui::Glyph(tile, "Picture", item.picture, {-50, 0}, {140, 140});
    ui::Panel(tile, "CountBadge", {90, 0}, {100, 100}, palette::kBlue, 50);
    screen.*item.count =
        &ui::TextOf(ui::Label(tile, item.countName, "0", {90, 0}, {96, 80}, 48, palette::kPaper));
    int powerUp = item.powerUp;
    ui::OnClick(economy::BuyButton(card, item.buyName, {item.x, -130}, {280, 110}, "",
                                   ::screens::Price(powerUp)),
                &screen,
                [powerUp](InsufficientPowerups& s) { s.BuyPowerUpButtonCallBack(powerUp); });
  }
  GameObject& free = economy::FreeCoinsButton(card, "FreeCoinsButton", {0, -250}, {340, 110});
  ui::OnClick(free, &screen, [](InsufficientPowerups& s) { s.FreeCoinsButtonCallBack(); });
  return screen;
}

core::BaseMenu& BuildPurchaseSuccessful(GameObject& templates) {
  using ::screens::PurchaseSuccessful;
  auto& screen = PopupRoot<PurchaseSuccessful>(templates, "PurchaseSuccessful",
                                               core::GameState::PurchaseSuccessfulPopup);
  GameObject& card = economy::Card(screen.gameObject(), "Card", {0, 0}, {720, 500});
  ui::Glyph(card, "Party", "🎉", {-200, 110}, {140, 140});
  // What was bought, between the party and the tick.
  GameObject& cardReader = ui::Glyph(card, "CardReader", "💳", {0, 110}, {150, 150});
  screen.cardReaderPicture = &cardReader;
  GameObject& scanner = economy::ScannerPicture(card, "BarcodeReader", {0, 110}, 150);
  screen.barcodeReaderPicture = &scanner;
  ui::Glyph(card, "Tick", "✅", {200, 110}, {130, 130});
  ui::Label(card, "Message", services::Translated(services::TextKey::PurchaseDone), {0, -40},
            {660, 70}, 48);
  GameObject& ok = ui::ButtonObj(card, "CloseButton", {0, -160}, {260, 120}, palette::kGreen,
                                 services::Translated(services::TextKey::CommonOk), "👍", 48);
  ui::OnClick(ok, &screen, [](PurchaseSuccessful& s) { s.CloseButtonCallBack(); });
  return screen;
}

}  // namespace scene::screens
