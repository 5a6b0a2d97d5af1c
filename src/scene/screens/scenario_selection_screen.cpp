// The choice of play mode: two huge cards, the till and the shopping cart, and the way home.
#include <string>

#include "scene/screens/screen_builders.h"
#include "scene/ui_kit.h"
#include "screens/scenario_selection.h"
#include "services/language_manager.h"

namespace scene::screens {

namespace {

using engine::GameObject;
using ::screens::ScenarioSelection;
namespace palette = ui::palette;

void Decoration(GameObject& o) {
  o.GetComponent<engine::Image>()->raycastTarget = false;
}

// The bank note of the money the game counts in, as the customers' wallets hold it; the
// game's own note where that money has no picture of its own.
std::string NoteGlyph() {
  const auto* language = services::LanguageManager::Instance();
  if (language == nullptr || language->Current().note.empty()) return "💵";
  return language->Current().note;
}

// One mode card: a big picture made of emoji, the mode's name and a lock that stays hidden.
GameObject& ModeCard(GameObject& root, ScenarioSelection& screen, const std::string& name, float x,
                     engine::Color color, const std::string& emblem, const std::string& helper1,
                     const std::string& helper2, const std::string& caption, int chosen) {
  GameObject& card = ui::ButtonObj(root, name, {x, -40}, {480, 440}, color, "");
  auto& image = *card.GetComponent<engine::Image>();
  image.cornerRadius = 56;
  image.borderWidth = 8;
  // A soft window in the card for the picture.
  Decoration(ui::Panel(card, "Window", {0, 50}, {400, 270}, {255, 255, 255, 90}, 40));
  ui::Glyph(card, "Icon", emblem, {0, 60}, {200, 200});
  ui::Glyph(card, "Helper1", helper1, {-140, -20}, {84, 84});
  ui::Glyph(card, "Helper2", helper2, {140, -20}, {84, 84});
  ui::Label(card, "Label", caption, {0, -150}, {440, 80}, 52, ui::InkOn(color));
  GameObject& lock = ui::Glyph(card, "Lock", "🔒", {180, 160}, {80, 80});
  lock.SetActive(false);
  ui::OnClick(card, &screen, [chosen](ScenarioSelection& s) { s.CategoryButtonCallBack(chosen); });
  screen.category.emplace_back(&card);
  screen.locks.emplace_back(&lock);
  return card;
}

}  // namespace

core::BaseMenu& BuildScenarioSelection(GameObject& templates) {
  GameObject& root = ui::ScreenRoot(templates, "ScenarioSelection");
  auto& screen = root.AddComponent<ScenarioSelection>();
  screen.state = core::GameState::ScenarioSelection;
  screen.isPopup = false;

  Decoration(ui::Panel(root, "Background", {0, 0}, {1280, 720}, {232, 244, 252, 255}, 0));
  // The floor the two cards stand on.
  Decoration(ui::Panel(root, "Floor", {0, -320}, {1280, 80}, {205, 228, 245, 255}, 0));

  GameObject& banner = ui::Panel(root, "TitleBanner", {40, 282}, {760, 110}, palette::kCream, 40);
  Decoration(banner);
  auto& bannerImage = *banner.GetComponent<engine::Image>();
  bannerImage.borderColor = palette::kYellow;
  bannerImage.borderWidth = 6;
  ui::Label(banner, "Title", services::Translated(services::TextKey::ScenarioTitle), {0, 0},
            {720, 90}, 50);

  ModeCard(root, screen, "CheckoutButton", -265, palette::kBlue, "🧾", NoteGlyph(), "🪙",
           services::Translated(services::TextKey::ScenarioCheckout), 1);
  ModeCard(root, screen, "ShoppingButton", 265, palette::kOrange, "🛒", "🍎", "🥕",
           services::Translated(services::TextKey::ScenarioShopping), 2);

  GameObject& back =
      ui::ButtonObj(root, "BackButton", {-560, 282}, {110, 110}, palette::kGreen, "", "🏠");
  ui::OnClick(back, &screen, [](ScenarioSelection& s) { s.BackButtonCallBack(); });
  return screen;
}

}  // namespace scene::screens
