// The store: a big box with three tabs along its top (coins, power-ups, machines), the coin
// balance and a big close cross. Prices are coins and numbers; what is owned says so, and a
// locked machine shows the level it opens at.
#include <string>

#include "motion/tween.h"
#include "scene/screens/economy_widgets.h"
#include "scene/screens/screen_builders.h"
#include "scene/treat_pictures.h"
#include "scene/ui_kit.h"
#include "screens/purchase_rules.h"
#include "screens/store.h"
#include "services/language_manager.h"

namespace scene::screens {

namespace {

using engine::GameObject;
using engine::Vec2;
using ::screens::Store;
namespace palette = ui::palette;

constexpr float kTabY = 178;
constexpr float kTabX[3] = {-300, 0, 300};
constexpr Vec2 kPagePos{0, -92};

// A page of the box. It carries a thick ring round its own tab, so the open page's tab stands
// out; the ring lets taps through.
GameObject& Page(GameObject& box, int number) {
  GameObject& page = ui::Node(box, "Tab" + std::to_string(number), kPagePos, {1080, 440});
  GameObject& ring = ui::Panel(page, "Selected", {kTabX[number] - kPagePos.x, kTabY - kPagePos.y},
                               {296, 116}, {0, 0, 0, 0}, 40);
  auto* image = ring.GetComponent<engine::Image>();
  image->borderColor = palette::kInk;
  image->borderWidth = 7;
  image->raycastTarget = false;
  return page;
}

GameObject& CoinsPage(GameObject& box, Store& store) {
  GameObject& page = Page(box, 0);
  // Without ads the page only tells where coins come from, in its middle.
  const float x = economy::AdOffers() ? -300 : 0;
  ui::Glyph(page, "CoinPile", "🪙", {x, 20}, {220, 220});
  ui::Glyph(page, "Sparkle", "✨", {x + 110, 120}, {80, 80});
  ui::Label(page, "Hint", services::Translated(services::TextKey::StoreEarnHint), {x, -150},
            {460, 60}, 30);
  GameObject& free = economy::FreeCoinsButton(page, "FreeCoinsButton", {200, 20}, {420, 170});
  ui::OnClick(free, &store, [](Store& s) { s.FreeCoinsButtonCallBack(); });
  ui::Label(page, "FreeHint", services::Translated(services::TextKey::StoreVideoHint), {200, -110},
            {420, 60}, 32)
      .SetActive(economy::AdOffers());
  return page;
}

// One power-up: its picture, how many the player has, and its buy button.
engine::Text& PowerUpCard(GameObject& page, Store& store, float x, const std::string& item,
                          const std::string& countName, const std::string& buyName, int powerUp) {
  GameObject& card = ui::Panel(page, buyName + "Card", {x, 10}, {300, 400}, palette::kPaper, 34);
  card.GetComponent<engine::Image>()->borderColor = palette::kGrey;
  card.GetComponent<engine::Image>()->borderWidth = 4;
  ui::Glyph(card, "Picture", item, {-30, 80}, {150, 150});
  ui::Panel(card, "CountBadge", {90, 140}, {96, 96}, palette::kBlue, 48);
  engine::Text& count =
      ui::TextOf(ui::Label(card, countName, "0", {90, 140}, {90, 80}, 44, palette::kPaper));
  GameObject& buy =
      economy::BuyButton(card, buyName, {0, -120}, {260, 110}, "", ::screens::Price(powerUp));
  ui::OnClick(buy, &store, [powerUp](Store& s) { s.BuyPowerUpButtonCallBack(powerUp); });
  return count;
}

GameObject& PowerUpsPage(GameObject& box, Store& store) {
  GameObject& page = Page(box, 1);
  store.uiBagCountText =
      &PowerUpCard(page, store, -340, "🛍️", "uiBagCountText", "BuyBagButton", ::screens::kBag);
  store.uiCandyCountText =
      &PowerUpCard(page, store, 0, "🍬", "uiCandyCountText", "BuyCandyButton", ::screens::kCandy);
  store.uiIcecreamCountText =
      &PowerUpCard(page, store, 340, scene::kIcecreamPicture, "uiIcecreamCountText",
                   "BuyIcecreamButton", ::screens::kIcecream);
  return page;
}

struct MachineParts {
  engine::Button* buy;
  GameObject* owned;
  GameObject* lock;
};

// One machine: picture (an emoji, or the till's scanner when empty), name, price on the buy
// button, an "Owned" badge, and the lock cover with the level it opens at. The cover comes last so
// it lies over the card and takes the taps.
MachineParts MachineCard(GameObject& page, Store& store, float x, const std::string& picture,
                         const std::string& title, const std::string& key, int powerUp,
                         int opensAtLevel) {
  GameObject& card = ui::Panel(page, key + "Card", {x, 10}, {470, 400}, palette::kPaper, 34);
  card.GetComponent<engine::Image>()->borderColor = palette::kGrey;
  card.GetComponent<engine::Image>()->borderWidth = 4;
  if (picture.empty())
    economy::ScannerPicture(card, "Picture", {0, 92}, 170);
  else
    ui::Glyph(card, "Picture", picture, {0, 92}, {170, 170});
  ui::Label(card, "Name", title, {0, -22}, {440, 56}, 36);

  GameObject& buy = ui::ButtonObj(card, key + "Buy", {0, -124}, {330, 110}, palette::kGreen, "");
  economy::CoinAmount(buy, "Price", {0, 0}, ::screens::Price(powerUp), 44,
                      ui::InkOn(palette::kGreen));
  ui::OnClick(buy, &store, [powerUp](Store& s) { s.BuyPowerUpButtonCallBack(powerUp); });

  GameObject& owned = ui::Panel(card, key + "Owned", {110, 150}, {200, 70}, palette::kGreen, 35);
  owned.GetComponent<engine::Image>()->raycastTarget = false;
  ui::Glyph(owned, "Tick", "✅", {-62, 0}, {48, 48});
  ui::Label(owned, "Label", services::Translated(services::TextKey::StoreOwned), {24, 0}, {130, 60},
            30, ui::InkOn(palette::kGreen));
  owned.SetActive(false);

  GameObject& lock = ui::Panel(card, key + "Lock", {0, 0}, {470, 400}, {70, 80, 110, 255}, 34);
  if (picture.empty())
    economy::ScannerPicture(lock, "Machine", {-80, 60}, 130);
  else
    ui::Glyph(lock, "Machine", picture, {-80, 60}, {130, 130});
  ui::Glyph(lock, "Padlock", "🔒", {80, 50}, {150, 150});
  ui::Panel(lock, "LevelPill", {0, -110}, {280, 90}, palette::kYellow, 45);
  ui::Label(lock, "Level",
            services::Translated(services::TextKey::StoreLevel, "n", std::to_string(opensAtLevel)),
            {0, -110}, {260, 80}, 44);
  return {buy.GetComponent<engine::Button>(), &owned, &lock};
}

GameObject& MachinesPage(GameObject& box, Store& store) {
  GameObject& page = Page(box, 2);
  MachineParts card = MachineCard(page, store, -260, "💳",
                                  services::Translated(services::TextKey::MachineCardReader),
                                  "cardReader", ::screens::kCardReader, 20);
  MachineParts scanner = MachineCard(page, store, 260, "",
                                     services::Translated(services::TextKey::MachineBarcodeReader),
                                     "barcodeReader", ::screens::kBarcodeReader, 40);
  store.cardReaderBuy = card.buy;
  store.cardReaderOwned = card.owned;
  store.cardReaderLock = card.lock;
  store.barcodeReaderBuy = scanner.buy;
  store.barcodeReaderOwned = scanner.owned;
  store.barcodeReaderLock = scanner.lock;
  return page;
}

}  // namespace

core::BaseMenu& BuildStore(GameObject& templates) {
  GameObject& root = ui::ScreenRoot(templates, "Store");
  auto& store = root.AddComponent<Store>();
  store.state = core::GameState::Store;
  store.isPopup = true;

  ui::Backdrop(root);
  GameObject& box = economy::Card(root, "dialogueBox", {0, 0}, {1160, 690});
  auto& slide = box.AddComponent<motion::MoveTween>();
  slide.from = {0, -760};
  slide.to = {0, 0};
  slide.duration = 0.45f;
  slide.ease = motion::Ease::QuadOut;
  slide.playOnStart = true;
  slide.SetEnabled(false);  // the store switches it on when opened from the main menu
  store.dialogueBox = &box;

  // The balance, top left.
  ui::Panel(box, "CoinPill", {-420, 282}, {260, 96}, palette::kYellow, 48);
  ui::Glyph(box, "CoinIcon", "🪙", {-496, 282}, {70, 70});
  store.uiCoinsText =
      &ui::TextOf(ui::Label(box, "uiCoinsText", "0", {-390, 282}, {170, 80}, 48, palette::kInk));
  ui::Glyph(box, "ShopIcon", "🏪", {0, 282}, {90, 90});
  ui::OnClick(economy::CloseCross(box, {510, 282}), &store, [](Store& s) { s.CloseStore(); });

  // The tabs: a picture and a word each.
  const char* icons[3] = {"🪙", "🍬", "💳"};
  const services::TextKey words[3] = {services::TextKey::StoreTabCoins,
                                      services::TextKey::StoreTabTreats,
                                      services::TextKey::StoreTabMachines};
  const engine::Color colors[3] = {palette::kOrange, palette::kPink, palette::kBlue};
  for (int i = 0; i < 3; ++i) {
    GameObject& tab =
        ui::ButtonObj(box, "TabButton" + std::to_string(i), {kTabX[i], kTabY}, {280, 100},
                      colors[i], services::Translated(words[i]), icons[i], 34);
    ui::OnClick(tab, &store, [i](Store& s) { s.TabSwitch(i); });
  }

  store.storeTabs = {&CoinsPage(box, store), &PowerUpsPage(box, store), &MachinesPage(box, store)};
  store.storeTabs[1]->SetActive(false);
  store.storeTabs[2]->SetActive(false);
  return store;
}

}  // namespace scene::screens
