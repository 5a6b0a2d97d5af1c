// The quit question: a small card over the main menu with a waving hand, yes and no.
#include "scene/screens/screen_builders.h"
#include "scene/ui_kit.h"
#include "screens/quit.h"
#include "services/language_manager.h"

namespace scene::screens {

core::BaseMenu& BuildQuit(engine::GameObject& templates) {
  namespace palette = ui::palette;
  engine::GameObject& root = ui::ScreenRoot(templates, "Quit");
  auto& quit = root.AddComponent<::screens::Quit>();
  quit.state = core::GameState::QuitPopup;
  quit.isPopup = true;

  ui::Backdrop(root);
  ui::Panel(root, "Card", {0, 0}, {720, 420}, palette::kCream, 40);
  ui::Glyph(root, "Icon", "👋", {0, 120}, {110, 110});
  ui::Label(root, "Question", services::Translated(services::TextKey::QuitQuestion), {0, 20},
            {660, 70}, 46);
  engine::GameObject& yes =
      ui::ButtonObj(root, "YesButton", {-160, -110}, {260, 110}, palette::kGreen,
                    services::Translated(services::TextKey::CommonYes), "✅", 40);
  ui::OnClick(yes, &quit, [](::screens::Quit& q) { q.YesBtnCallBack(); });
  engine::GameObject& no =
      ui::ButtonObj(root, "NoButton", {160, -110}, {260, 110}, palette::kRed,
                    services::Translated(services::TextKey::CommonNo), "❌", 40);
  ui::OnClick(no, &quit, [](::screens::Quit& q) { q.NoBtnCallBack(); });
  return quit;
}

}  // namespace scene::screens
