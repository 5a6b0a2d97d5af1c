// The level selection: big numbered tiles, ten to a page on a list that slides sideways, the
// stars under each tile, locks on the levels still to come, page arrows and dots, the way home,
// and a calm message for when the level list could not be read.
#include <string>

#include "motion/tween.h"
#include "scene/screens/screen_builders.h"
#include "scene/tap_wiggle.h"
#include "scene/ui_kit.h"
#include "screens/item_place_holder.h"
#include "screens/level_selection.h"
#include "services/language_manager.h"

namespace scene::screens {

namespace {

using engine::GameObject;
using ::screens::ItemPlaceHolder;
using ::screens::LevelSelection;
namespace palette = ui::palette;

constexpr int kLevels = 60;
constexpr int kColumns = 5;
constexpr float kPageWidth = 1280;
constexpr float kTile = 150;
constexpr float kColumnStep = 205;
constexpr float kRowY[] = {118, -142};

void Decoration(GameObject& o) {
  o.GetComponent<engine::Image>()->raycastTarget = false;
}

// The title, emblem and background of one mode.
GameObject& Look(GameObject& root, const std::string& name, engine::Color background,
                 engine::Color band, const std::string& emblem, const std::string& title) {
  GameObject& look = ui::Node(root, name, {0, 0}, {1280, 720});
  Decoration(ui::Panel(look, "Background", {0, 0}, {1280, 720}, background, 0));
  Decoration(ui::Panel(look, "Band", {0, 282}, {1280, 156}, band, 0));
  ui::Glyph(look, "Emblem", emblem, {-170, 284}, {100, 100});
  ui::Label(look, "Title", title, {60, 284}, {380, 100}, 56, ui::InkOn(band));
  return look;
}

GameObject& LevelTile(GameObject& scroll, LevelSelection& screen, int n) {
  int page = n / LevelSelection::kLevelsPerPage;
  int inPage = n % LevelSelection::kLevelsPerPage;
  float x = page * kPageWidth + (inPage % kColumns - 2) * kColumnStep;
  float y = kRowY[inPage / kColumns];
  std::string shown = std::to_string(n + 1);
  GameObject& tile = ui::ButtonObj(scroll, "Level" + shown, {x, y}, {kTile, kTile},
                                   screen.checkoutTile, shown, "", 66);
  tile.GetComponent<engine::Button>()->interactable = false;
  ui::OnClick(tile, &screen, [n](LevelSelection& s) { s.SelectLevelButtonCallBack(n); });

  auto& holder = tile.AddComponent<ItemPlaceHolder>();
  holder.level = n;
  // Three soft slots under the tile, each filled by a star once earned.
  GameObject& stars = ui::Node(tile, "stars", {0, -kTile / 2 - 30}, {150, 48});
  for (int s = 0; s < 3; ++s) {
    float sx = (s - 1) * 46.0f;
    Decoration(
        ui::Panel(stars, "Slot" + std::to_string(s + 1), {sx, 0}, {28, 28}, {45, 52, 80, 40}, 14));
    GameObject& star = ui::Glyph(stars, "Star" + std::to_string(s + 1), "⭐", {sx, 0}, {46, 46});
    star.SetActive(false);
    holder.stars.emplace_back(&star);
  }
  GameObject& locked =
      ui::Panel(tile, "lockedScreen", {0, 0}, {kTile, kTile}, {226, 231, 240, 240}, kTile * 0.3f);
  Decoration(locked);
  // A locked tile is drawn greyed, which lets a single cover show the number through.
  Decoration(
      ui::Panel(locked, "Cover", {0, 0}, {kTile, kTile}, {226, 231, 240, 240}, kTile * 0.3f));
  // The padlock is what says the level waits: at full colour on a dark disc, on its greyed
  // tile. Faded on the pale tile it was as pale as the tile to an eye that sees no colour, and
  // its gold body as light as the tile even at full colour.
  GameObject& lock = ui::Panel(tile, "lockImage", {0, 0}, {100, 100}, {96, 102, 120, 255}, 50);
  Decoration(lock);
  lock.GetComponent<engine::Image>()->keepsColourGreyed = true;
  GameObject& padlock = ui::Glyph(lock, "Padlock", "🔒", {0, 0}, {76, 76});
  padlock.GetComponent<engine::Image>()->keepsColourGreyed = true;
  holder.lockedScreen = &locked;
  holder.lockImage = &lock;
  // A touch on a level still to come wiggles its padlock.
  tile.AddComponent<TapWiggle>().target = &lock;

  // The newest open level pulses; the screen switches this on for that one tile.
  auto& pulse = tile.AddComponent<motion::ScaleTween>();
  pulse.from = {1, 1, 1};
  pulse.to = {1.12f, 1.12f, 1};
  pulse.duration = 0.7f;
  pulse.ease = motion::Ease::QuadOut;
  pulse.repeat = motion::Repeat::PingPong;
  // A few beats to show the way, then still, as on the main menu: a level list left open
  // must not keep the tablet busy.
  pulse.repeatLimit = 8;
  pulse.playOnStart = true;
  pulse.SetEnabled(false);
  return tile;
}

void TableMissingMessage(GameObject& root, LevelSelection& screen) {
  GameObject& message = ui::Node(root, "tableMissing", {0, 0}, {1280, 720});
  ui::Backdrop(message);
  GameObject& card = ui::Panel(message, "Card", {0, -20}, {860, 440}, palette::kCream, 48);
  auto& cardImage = *card.GetComponent<engine::Image>();
  cardImage.borderColor = palette::kOrange;
  cardImage.borderWidth = 8;
  ui::Glyph(card, "Icon", "🙈", {0, 120}, {120, 120});
  ui::Label(card, "Title", services::Translated(services::TextKey::LevelsMissingTitle), {0, 20},
            {800, 70}, 52);
  ui::Label(card, "Body", services::Translated(services::TextKey::LevelsMissingText), {0, -110},
            {800, 130}, 34, palette::kInk, false);
  message.SetActive(false);
  screen.tableMissing = &message;
}

}  // namespace

core::BaseMenu& BuildLevelSelection(GameObject& templates) {
  GameObject& root = ui::ScreenRoot(templates, "LevelSelection");
  auto& screen = root.AddComponent<LevelSelection>();
  screen.state = core::GameState::LevelSelection;
  screen.isPopup = false;
  screen.pageWidth = kPageWidth;
  screen.checkoutTile = palette::kBlue;
  screen.shoppingTile = palette::kOrange;

  screen.checkoutLook = &Look(root, "checkoutLook", {228, 242, 253, 255}, {120, 180, 240, 255},
                              "🧾", services::Translated(services::TextKey::ScenarioCheckout));
  screen.shoppingLook = &Look(root, "shoppingLook", {255, 243, 226, 255}, {255, 186, 110, 255},
                              "🛒", services::Translated(services::TextKey::ScenarioShopping));
  screen.shoppingLook->SetActive(false);

  GameObject& scroll = ui::Node(root, "scroll", {0, 0}, {kPageWidth, 720});
  for (int n = 0; n < kLevels; ++n) screen.levelButtons.emplace_back(&LevelTile(scroll, screen, n));
  // One slide per page after the first, each from the first page to its own page.
  int pages = kLevels / LevelSelection::kLevelsPerPage;
  for (int p = 1; p < pages; ++p) {
    auto& slide = scroll.AddComponent<motion::MoveTween>();
    slide.from = {0, 0};
    slide.to = {-p * kPageWidth, 0};
    slide.delay = 0.25f;
    slide.duration = 0.5f + 0.1f * p;
    slide.ease = motion::Ease::QuadOut;
    slide.playOnStart = true;
    slide.SetEnabled(false);
  }
  screen.scroll = &scroll;

  GameObject& previous = ui::ButtonObj(root, "PreviousPageButton", {-568, -12}, {104, 130},
                                       palette::kPaper, "", "◀️");
  ui::OnClick(previous, &screen, [](LevelSelection& s) { s.PageButtonCallBack(-1); });
  GameObject& next =
      ui::ButtonObj(root, "NextPageButton", {568, -12}, {104, 130}, palette::kPaper, "", "▶️");
  ui::OnClick(next, &screen, [](LevelSelection& s) { s.PageButtonCallBack(1); });
  screen.previousPage = &previous;
  screen.nextPage = &next;

  GameObject& dots = ui::Node(root, "pageDots", {0, -322}, {400, 40});
  for (int p = 0; p < pages; ++p) {
    GameObject& dot = ui::Panel(dots, "Dot" + std::to_string(p + 1),
                                {(p - (pages - 1) / 2.0f) * 48, 0}, {26, 26}, {45, 52, 80, 70}, 13);
    Decoration(dot);
    screen.pageDots.emplace_back(&dot);
  }

  TableMissingMessage(root, screen);

  // Last, so that home stays in reach even over the message.
  GameObject& back =
      ui::ButtonObj(root, "BackButton", {-560, 282}, {110, 110}, palette::kGreen, "", "🏠");
  ui::OnClick(back, &screen, [](LevelSelection& s) { s.BackButtonCallBack(); });
  return screen;
}

}  // namespace scene::screens
