// The Target screen: a big card over the till with the level, its customers, the player's
// coins and stock, three buy buttons, the store, a free-coins offer, Play and Home.
#include "motion/tween.h"
#include "scene/screens/economy_widgets.h"
#include "scene/screens/screen_builders.h"
#include "scene/treat_pictures.h"
#include "scene/ui_kit.h"
#include "screens/purchase_rules.h"
#include "screens/target.h"
#include "services/language_manager.h"

namespace scene::screens {

namespace {

using engine::GameObject;
using engine::Vec2;
namespace palette = ui::palette;

constexpr Vec2 kBuySize{250, 100};

// One stock tile: the item's picture and how many the player has.
struct Tile {
  GameObject* picture;
  engine::Text* count;
};
Tile StockTile(GameObject& root, const std::string& name, float x, const std::string& item,
               const std::string& pictureName, const std::string& countName) {
  GameObject& tile = ui::Panel(root, name, {x, 48}, {250, 170}, palette::kPaper, 34);
  tile.GetComponent<engine::Image>()->borderColor = palette::kGrey;
  tile.GetComponent<engine::Image>()->borderWidth = 4;
  GameObject& picture = ui::Glyph(root, pictureName, item, {x - 52, 48}, {110, 110});
  GameObject& count = ui::Label(root, countName, "0", {x + 62, 48}, {110, 90}, 60);
  return {&picture, &ui::TextOf(count)};
}

}  // namespace

core::BaseMenu& BuildTarget(GameObject& templates) {
  GameObject& root = ui::ScreenRoot(templates, "Target");
  auto& target = root.AddComponent<::screens::Target>();
  target.state = core::GameState::TargetScreen;
  target.isPopup = true;

  ui::Backdrop(root);
  economy::Card(root, "Card", {0, 8}, {1060, 668});

  // Level and customers, the goals of the level.
  ui::Panel(root, "Banner", {-150, 266}, {560, 96}, palette::kBlue, 40);
  target.level = &ui::TextOf(
      ui::Label(root, "level", services::Translated(services::TextKey::TargetLevel, "n", "1"),
                {-150, 266}, {540, 80}, 52, palette::kPaper));
  ui::Glyph(root, "CustomerIcon", "🧍", {-300, 178}, {76, 76});
  target.customers = &ui::TextOf(ui::Label(
      root, "customers", services::Translated(services::TextKey::TargetCustomers, "n", "1"),
      {-90, 178}, {380, 70}, 40));

  // The player's coins.
  ui::Panel(root, "CoinPill", {330, 266}, {250, 96}, palette::kYellow, 48);
  ui::Glyph(root, "CoinIcon", "🪙", {262, 266}, {70, 70});
  target.totalCoins =
      &ui::TextOf(ui::Label(root, "totalCoins", "0", {360, 266}, {150, 80}, 50, palette::kInk));

  // The bag warning sits behind the bag tile: a red glow, and the bag picture pulses.
  GameObject& highlighter =
      ui::Panel(root, "highlighter", {-320, 48}, {286, 206}, palette::kRed, 46);
  ui::Glyph(highlighter, "Alert", "❗", {118, 78}, {64, 64});
  highlighter.SetActive(false);
  target.highlighter = &highlighter;

  Tile bag = StockTile(root, "BagTile", -320, "🛍️", "bags", "bagCount");
  target.bagCount = bag.count;
  target.candyCount = StockTile(root, "CandyTile", 0, "🍬", "CandyPicture", "candyCount").count;
  target.icecreamCount = StockTile(root, "IcecreamTile", 320, scene::kIcecreamPicture,
                                   "IcecreamPicture", "icecreamCount")
                             .count;
  GameObject* bagPicture = bag.picture;
  auto& pulse = bagPicture->AddComponent<motion::ScaleTween>();
  pulse.from = {1, 1, 1};
  pulse.to = {1.12f, 1.12f, 1};
  pulse.duration = 0.45f;
  pulse.ease = motion::Ease::QuadOut;
  pulse.repeat = motion::Repeat::PingPong;
  // A few beats to show what is missing, then still, as the menu's Play button rests: a card
  // left open must not keep the tablet drawing.
  pulse.repeatLimit = 8;
  pulse.playOnStart = true;
  pulse.SetEnabled(false);
  target.bags = bagPicture;

  ui::OnClick(economy::BuyButton(root, "BuyBagButton", {-320, -94}, kBuySize, "🛍️",
                                 ::screens::Price(::screens::kBag)),
              &target, [](::screens::Target& t) { t.BuyPowerUpButtonCallBack(::screens::kBag); });
  ui::OnClick(economy::BuyButton(root, "BuyCandyButton", {0, -94}, kBuySize, "🍬",
                                 ::screens::Price(::screens::kCandy)),
              &target, [](::screens::Target& t) { t.BuyPowerUpButtonCallBack(::screens::kCandy); });
  ui::OnClick(economy::BuyButton(root, "BuyIcecreamButton", {320, -94}, kBuySize,
                                 scene::kIcecreamPicture, ::screens::Price(::screens::kIcecream)),
              &target,
              [](::screens::Target& t) { t.BuyPowerUpButtonCallBack(::screens::kIcecream); });

  // Bottom row: home and store on the left, the big Play, free coins on the right.
  ui::OnClick(ui::ButtonObj(root, "HomeButton", {-430, -248}, {120, 120}, palette::kBlue, "", "🏠"),
              &target, [](::screens::Target& t) { t.HomeButtonCallBack(); });
  ui::OnClick(
      ui::ButtonObj(root, "StoreButton", {-280, -248}, {120, 120}, palette::kPurple, "", "🏪"),
      &target, [](::screens::Target& t) { t.StoreButtonCallBack(); });
  ui::OnClick(
      ui::ButtonObj(root, "PlayButton", {40, -248}, {320, 136}, palette::kGreen, "", "▶️"),
      &target, [](::screens::Target& t) { t.PlayButtonCallBack(); });

  GameObject& panelAd = ui::Node(root, "panelAd", {380, -248}, {250, 120});
  ui::OnClick(economy::FreeCoinsButton(panelAd, "FreeCoinsButton", {0, 0}, {250, 120}), &target,
              [](::screens::Target& t) { t.FreeCoinsButtonCallBack(); });
  target.panelAd = &panelAd;

  return target;
}

}  // namespace scene::screens
