// The pause pop-up: a big Resume, then Replay, Home and rate-the-game, and a free-coins offer.
#include "scene/screens/economy_widgets.h"
#include "scene/screens/screen_builders.h"
#include "scene/ui_kit.h"
#include "screens/pause.h"

namespace scene::screens {

namespace {
using engine::GameObject;
namespace palette = ui::palette;
}  // namespace

core::BaseMenu& BuildPause(GameObject& templates) {
  GameObject& root = ui::ScreenRoot(templates, "Pause");
  auto& screen = root.AddComponent<::screens::Pause>();
  screen.state = core::GameState::Pause;
  screen.isPopup = true;

  ui::Backdrop(root);
  economy::Card(root, "Card", {0, 0}, {760, 620});
  ui::Glyph(root, "PauseIcon", "⏸️", {0, 222}, {110, 110});

  ui::OnClick(
      ui::ButtonObj(root, "ResumeButton", {0, 70}, {340, 140}, palette::kGreen, "", "▶️"),
      &screen, [](::screens::Pause& s) { s.ResumeButtonCallBack(); });
  ui::OnClick(
      ui::ButtonObj(root, "ReplayButton", {-200, -96}, {130, 130}, palette::kOrange, "", "🔁"),
      &screen, [](::screens::Pause& s) { s.ReplayButtonCallBack(); });
  ui::OnClick(ui::ButtonObj(root, "HomeButton", {0, -96}, {130, 130}, palette::kBlue, "", "🏠"),
              &screen, [](::screens::Pause& s) { s.HomeButtonCallBack(); });
  ui::OnClick(
      ui::ButtonObj(root, "RateUsButton", {200, -96}, {130, 130}, palette::kYellow, "", "⭐"),
      &screen, [](::screens::Pause& s) { s.RateUsButtonCallBack(); });

  GameObject& panelAd = ui::Node(root, "panelAd", {0, -234}, {260, 110});
  ui::OnClick(economy::FreeCoinsButton(panelAd, "FreeCoinsButton", {0, 0}, {260, 110}), &screen,
              [](::screens::Pause& s) { s.FreeCoinsButtonCallBack(); });
  screen.panelAd = &panelAd;

  return screen;
}

}  // namespace scene::screens
