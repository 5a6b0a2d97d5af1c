// The level-failed pop-up: a gentle face and a clock, "Time's up!", a big Replay, Home and
// free coins. There is no skip button: the way on is to try again.
#include "scene/screens/economy_widgets.h"
#include "scene/screens/screen_builders.h"
#include "scene/ui_kit.h"
#include "screens/level_failed.h"
#include "services/language_manager.h"

namespace scene::screens {

namespace {
using engine::GameObject;
namespace palette = ui::palette;
}  // namespace

core::BaseMenu& BuildLevelFailed(GameObject& templates) {
  GameObject& root = ui::ScreenRoot(templates, "LevelFailed");
  auto& screen = root.AddComponent<::screens::LevelFailed>();
  screen.state = core::GameState::LevelFailed;
  screen.isPopup = true;

  ui::Backdrop(root);
  economy::Card(root, "Card", {0, 0}, {860, 580});

  ui::Panel(root, "FaceBack", {0, 130}, {230, 230}, palette::kYellow, 115);
  ui::Glyph(root, "Face", "🙈", {0, 134}, {170, 170});
  ui::Glyph(root, "Clock", "⏰", {150, 200}, {90, 90});
  ui::Label(root, "Title", services::Translated(services::TextKey::FailedTitle), {0, -28},
            {640, 80}, 58);

  ui::OnClick(ui::ButtonObj(root, "HomeButton", {-250, -180}, {130, 130}, palette::kBlue, "", "🏠"),
              &screen, [](::screens::LevelFailed& s) { s.HomeButtonCallBack(); });
  ui::OnClick(ui::ButtonObj(root, "ReplayButton", {0, -180}, {250, 136}, palette::kGreen, "", "🔁"),
              &screen, [](::screens::LevelFailed& s) { s.ReplayButtonCallBack(); });
  ui::OnClick(economy::FreeCoinsButton(root, "FreeCoinsButton", {265, -180}, {250, 120}), &screen,
              [](::screens::LevelFailed& s) { s.FreeCoinsButtonCallBack(); });

  return screen;
}

}  // namespace scene::screens
