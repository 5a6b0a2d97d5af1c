// The level-complete pop-up: three star slots that fill with gold stars one after another,
// each with a bell, sparkles, the coins earned, and Home, Replay, Next and free coins.
#include <string>

#include "motion/tween.h"
#include "scene/screens/economy_widgets.h"
#include "scene/screens/screen_builders.h"
#include "scene/ui_kit.h"
#include "screens/level_complete.h"

namespace scene::screens {

namespace {

using engine::GameObject;
using engine::Vec2;
namespace palette = ui::palette;

struct StarPlace {
  Vec2 pos;
  float size;
};
constexpr engine::Color kEmptyStar{96, 102, 120, 255};
// The middle star is the biggest and sits highest, like a little crown.
constexpr StarPlace kStarPlaces[] = {{{-210, 120}, 150}, {{0, 158}, 186}, {{210, 120}, 150}};

}  // namespace

core::BaseMenu& BuildLevelComplete(GameObject& templates) {
  GameObject& root = ui::ScreenRoot(templates, "LevelComplete");
  auto& screen = root.AddComponent<::screens::LevelComplete>();
  screen.state = core::GameState::LevelComplete;
  screen.isPopup = true;

  ui::Backdrop(root);
  economy::Card(root, "Card", {0, 0}, {940, 640});
  ui::Glyph(root, "Party", "🎉", {-380, 250}, {90, 90});
  ui::Glyph(root, "Party2", "🎉", {380, 250}, {90, 90});

  // The empty slots first, so the gold stars are drawn over them.
  GameObject& greyStars = ui::Node(root, "greyStars", {0, 0}, {0, 0});
  for (int i = 0; i < 3; ++i) {
    const StarPlace& p = kStarPlaces[i];
    GameObject& slot = ui::Panel(greyStars, "GreyStar" + std::to_string(i), p.pos, {p.size, p.size},
                                 palette::kGrey, p.size / 2);
    // An empty slot: a hollow star drawn in outline, nothing like a pale gold one.
    ui::Label(slot, "Star", "☆", {0, p.size * 0.04f}, {p.size, p.size}, p.size * 0.8f, kEmptyStar,
              true);
    slot.SetActive(false);
    screen.greyStars.emplace_back(&slot);
  }
  GameObject& goldStars = ui::Node(root, "goldStars", {0, 0}, {0, 0});
  for (int i = 0; i < 3; ++i) {
    const StarPlace& p = kStarPlaces[i];
    GameObject& star = ui::Glyph(goldStars, "GoldStar" + std::to_string(i), "⭐", p.pos,
                                 {p.size * 1.05f, p.size * 1.05f});
    // Each earned star pops in after the one before it, with a bell as it lands.
    star.localScale = {0.01f, 0.01f, 1};
    auto& pop = star.AddComponent<motion::ScaleTween>();
    pop.from = {0.2f, 0.2f, 1};
    pop.to = {1, 1, 1};
    pop.duration = 0.35f;
    pop.delay = 0.25f + 0.45f * i;
    pop.ease = motion::Ease::QuadOut;
    pop.playOnStart = true;
    pop.onComplete.push_back(
        engine::Action::To(&screen, [](::screens::LevelComplete& s) { s.Ding(); }));
    star.SetActive(false);
    screen.goldStars.emplace_back(&star);
  }

  // Sparkles that come a little later, around the stars.
  auto sparkle = [&](const std::string& name, Vec2 pos, float delay) -> GameObject& {
    GameObject& s = ui::Glyph(root, name, "✨", pos, {84, 84});
    auto& twinkle = s.AddComponent<motion::ScaleTween>();
    twinkle.from = {0.8f, 0.8f, 1};
    twinkle.to = {1.15f, 1.15f, 1};
    twinkle.duration = 0.6f;
    twinkle.delay = delay;
    twinkle.repeat = motion::Repeat::PingPong;
    // They twinkle for a few seconds and rest, so that the card left open asks for no frames.
    twinkle.repeatLimit = 8;
    twinkle.playOnStart = true;
    s.SetActive(false);
    return s;
  };
  screen.shimmer = &sparkle("shimmer", {-128, 262}, 0);
  screen.shimmer2 = &sparkle("shimmer2", {128, 262}, 0.3f);

  // The coins the customers paid.
  ui::Panel(root, "CoinPill", {0, -52}, {330, 104}, palette::kYellow, 52);
  ui::Label(root, "Plus", "+", {-120, -50}, {50, 90}, 60);
  ui::Glyph(root, "CoinIcon", "🪙", {-62, -52}, {76, 76});
  GameObject& coins = ui::Label(root, "coinsEarned", "0", {62, -52}, {160, 90}, 60);
  ui::TextOf(coins).align = engine::backend::Align::Left;
  screen.coinsEarned = &ui::TextOf(coins);

  ui::OnClick(ui::ButtonObj(root, "HomeButton", {-340, -222}, {130, 130}, palette::kBlue, "", "🏠"),
              &screen, [](::screens::LevelComplete& s) { s.HomeButtonCallBack(); });
  ui::OnClick(
      ui::ButtonObj(root, "ReplayButton", {-170, -222}, {130, 130}, palette::kOrange, "", "🔁"),
      &screen, [](::screens::LevelComplete& s) { s.ReplayButtonCallBack(); });
  ui::OnClick(
      ui::ButtonObj(root, "NextButton", {60, -222}, {240, 136}, palette::kGreen, "", "⏭️"),
      &screen, [](::screens::LevelComplete& s) { s.NextLevelButtonCallBack(); });
  ui::OnClick(economy::FreeCoinsButton(root, "FreeCoinsButton", {315, -222}, {250, 120}), &screen,
              [](::screens::LevelComplete& s) { s.FreeCoinsButtonCallBack(); });

  return screen;
}

}  // namespace scene::screens
