// The save-me pop-up: "More time?" with a candy button (half the time back) and an ice-cream
// button (all of it), each showing how many are left, and a close button that ends the level.
#include <string>

#include "scene/screens/economy_widgets.h"
#include "scene/screens/screen_builders.h"
#include "scene/treat_pictures.h"
#include "scene/ui_kit.h"
#include "screens/save_me.h"
#include "services/language_manager.h"

namespace scene::screens {

namespace {

using engine::GameObject;
using engine::Vec2;
namespace palette = ui::palette;

// A power-up button: the treat, how many are left, and a little timer bar showing how much
// time it gives back.
engine::Text& TreatButton(GameObject& root, const std::string& name, Vec2 pos, engine::Color color,
                          const std::string& treat, float timeBack, const std::string& countName) {
  GameObject& b = ui::ButtonObj(root, name, pos, {300, 240}, color, "");
  ui::Glyph(b, "Treat", treat, {-52, 22}, {120, 120});
  GameObject& count = ui::Label(b, countName, "0", {72, 22}, {110, 90}, 60, ui::InkOn(color));
  ui::Panel(b, "TimeBar", {0, -74}, {200, 28}, palette::kPaper, 14);
  float width = 192 * timeBack;
  ui::Panel(b, "TimeBack", {-96 + width / 2, -74}, {width, 20}, palette::kGreen, 10);
  return ui::TextOf(count);
}

}  // namespace

core::BaseMenu& BuildSaveMe(GameObject& templates) {
  GameObject& root = ui::ScreenRoot(templates, "SaveMe");
  auto& screen = root.AddComponent<::screens::SaveMe>();
  screen.state = core::GameState::SaveMePopup;
  screen.isPopup = true;

  ui::Backdrop(root);
  economy::Card(root, "Card", {0, 0}, {820, 500});
  ui::Glyph(root, "Clock", "⏰", {-190, 160}, {90, 90});
  ui::Label(root, "Title", services::Translated(services::TextKey::SaveMeTitle), {30, 160},
            {380, 80}, 56);

  screen.candyCount =
      &TreatButton(root, "CandyButton", {-170, -50}, palette::kPink, "🍬", 0.5f, "candyCount");
  screen.icecreamCount = &TreatButton(root, "IcecreamButton", {170, -50}, palette::kPurple,
                                      scene::kIcecreamPicture, 1.0f, "icecreamCount");
  ui::OnClick(*root.Find("CandyButton"), &screen,
              [](::screens::SaveMe& s) { s.CandyButtonCallBack(); });
  ui::OnClick(*root.Find("IcecreamButton"), &screen,
              [](::screens::SaveMe& s) { s.IceCreamButtonCallBack(); });

  ui::OnClick(economy::CloseCross(root, {340, 180}), &screen,
              [](::screens::SaveMe& s) { s.CloseButtonCallBack(); });

  return screen;
}

}  // namespace scene::screens
