// The rate-us question: a card with a row of stars, yes and no.
#include "scene/screens/screen_builders.h"
#include "scene/ui_kit.h"
#include "screens/rate_us_panel.h"
#include "services/language_manager.h"

namespace scene::screens {

core::BaseMenu& BuildRateUsPanel(engine::GameObject& templates) {
  namespace palette = ui::palette;
  engine::GameObject& root = ui::ScreenRoot(templates, "RateUsPanel");
  auto& panel = root.AddComponent<::screens::RateUsPanel>();
  panel.state = core::GameState::RateUsPanel;
  panel.isPopup = true;

  ui::Backdrop(root);
  ui::Panel(root, "Card", {0, 0}, {760, 440}, palette::kCream, 40);
  engine::GameObject& stars = ui::Node(root, "Stars", {0, 130}, {500, 90});
  for (int i = 0; i < 5; ++i)
    ui::Glyph(stars, "Star" + std::to_string(i), "⭐", {-180.0f + 90.0f * i, 0}, {80, 80});
  ui::Label(root, "Question", services::Translated(services::TextKey::RateQuestion), {0, 30},
            {700, 70}, 44);
  engine::GameObject& yes =
      ui::ButtonObj(root, "YesButton", {-170, -115}, {280, 110}, palette::kGreen,
                    services::Translated(services::TextKey::CommonYes), "✅", 40);
  ui::OnClick(yes, &panel, [](::screens::RateUsPanel& p) { p.YesBtnCallBack(); });
  engine::GameObject& no =
      ui::ButtonObj(root, "NoButton", {170, -115}, {280, 110}, palette::kRed,
                    services::Translated(services::TextKey::CommonNo), "❌", 40);
  ui::OnClick(no, &panel, [](::screens::RateUsPanel& p) { p.NoBtnCallBack(); });
  return panel;
}

}  // namespace scene::screens
