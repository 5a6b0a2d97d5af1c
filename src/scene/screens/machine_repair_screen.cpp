// The broken till: a till with a spanner and a puff of smoke, the repair price in coins, and
// Repair, Home, Get coins and free coins.
#include "scene/screens/economy_widgets.h"
#include "scene/screens/screen_builders.h"
#include "scene/ui_kit.h"
#include "screens/machine_repair.h"
#include "services/language_manager.h"

namespace scene::screens {

namespace {

using engine::GameObject;
using ::screens::MachineRepair;
namespace palette = ui::palette;

// A till drawn in shapes: body, screen and keys, with the signs of a breakdown on it.
void BrokenTill(GameObject& card) {
  // The parts below are placed relative to this node, so the whole till can be moved by changing
  // its position alone.
  GameObject& till = ui::Node(card, "BrokenTill", {-200, 100}, {300, 260});
  ui::Panel(till, "Body", {0, -40}, {260, 150}, {96, 140, 206, 255}, 24);
  ui::Panel(till, "Screen", {0, 70}, {200, 90}, palette::kInk, 16);
  ui::Label(till, "Dashes", "- - -", {0, 70}, {180, 70}, 40, palette::kRed);
  // Two rows of four keys, 56 apart across and 50 apart down. Column 0 sits at x -84 and column 3
  // at -84 + 3 * 56 = 84, so the rows are centred on the body; the second row is at y -66, still
  // above the body's lower edge at -115.
  for (int row = 0; row < 2; ++row)
    for (int col = 0; col < 4; ++col)
      ui::Panel(till, "Key", {-84.0f + col * 56, -16.0f - row * 50}, {40, 34}, palette::kPaper, 8);
  ui::Glyph(till, "Smoke", "💨", {120, 110}, {90, 90});
  ui::Glyph(till, "Spanner", "🔧", {-130, 100}, {100, 100});
}

}  // namespace

core::BaseMenu& BuildMachineRepair(GameObject& templates) {
  GameObject& root = ui::ScreenRoot(templates, "MachineRepair");
  auto& repair = root.AddComponent<MachineRepair>();
  repair.state = core::GameState::MachineRepairPopup;
  repair.isPopup = true;

  ui::Backdrop(root);
  GameObject& card = economy::Card(root, "Card", {0, 0}, {940, 660});
  ui::Label(card, "Title", services::Translated(services::TextKey::RepairTitle), {0, 275},
            {700, 66}, 46);
  BrokenTill(card);

  // The price: a big coin and the amount.
  ui::Panel(card, "PricePill", {200, 100}, {330, 120}, palette::kYellow, 60);
  ui::Glyph(card, "Coin", "🪙", {98, 100}, {90, 90});
  // The amount starts as 0 because no price is worked out here. The screen is handed the text
  // component itself, so it can write the real price.
  repair.coins = &ui::TextOf(ui::Label(card, "coins", "0", {238, 100}, {220, 100}, 60));

  GameObject& fix =
      ui::ButtonObj(card, "RepairNowButton", {-170, -106}, {360, 120}, palette::kGreen,
                    services::Translated(services::TextKey::RepairRepair), "🔧", 46);
  ui::OnClick(fix, &repair, [](MachineRepair& m) { m.RepairNowButtonCallBack(); });
  GameObject& home = ui::ButtonObj(card, "HomeButton", {200, -106}, {300, 120}, palette::kBlue,
                                   services::Translated(services::TextKey::CommonHome), "🏠", 44);
  ui::OnClick(home, &repair, [](MachineRepair& m) { m.HomeButtonCallBack(); });

  // With ad offers the button moves left to x -170 and spans -350 to 10, which leaves room for
  // free coins from 50 to 350. Without them it is centred and spans -180 to 180. The choice is
  // made once, while building.
  GameObject& getCoins = ui::ButtonObj(
      card, "BuyCoinsButton", {economy::AdOffers() ? -170.0f : 0.0f, -226}, {360, 100},
      palette::kPurple, services::Translated(services::TextKey::CommonGetCoins), "🪙", 38);
  ui::OnClick(getCoins, &repair, [](MachineRepair& m) { m.BuyCoinsButtonCallBack(); });
  GameObject& free = economy::FreeCoinsButton(card, "FreeCoinsButton", {200, -226}, {300, 100});
  // The hint sits just under the free coins button, whose lower edge is at -276, and is shown
  // under the same condition that moves the Get coins button aside. Change the two together.
  ui::Label(card, "FreeCoinsHint", services::Translated(services::TextKey::CommonFreeCoins),
            {200, -298}, {300, 40}, 28)
      .SetActive(economy::AdOffers());
  ui::OnClick(free, &repair, [](MachineRepair& m) { m.FreeCoinsButtonCallBack(); });
  return repair;
}

}  // namespace scene::screens
