#include "scene/screens/economy_widgets.h"

#include "progress/level_rules.h"
#include "scene/ui_kit.h"
#include "services/game_config.h"

namespace scene::screens::economy {

namespace palette = ui::palette;
using engine::GameObject;
using engine::Vec2;

GameObject& Card(GameObject& parent, const std::string& name, Vec2 pos, Vec2 size) {
  GameObject& card = ui::Panel(parent, name, pos, size, palette::kCream, 44);
  auto* image = card.GetComponent<engine::Image>();
  image->borderColor = palette::kPaper;
  image->borderWidth = 8;
  return card;
}

GameObject& CloseCross(GameObject& parent, Vec2 pos) {
  return ui::ButtonObj(parent, "CloseButton", pos, {110, 110}, palette::kRed, "", "❌");
}

bool AdOffers() {
  return services::Config().adsEnabled;
}

GameObject& FreeCoinsButton(GameObject& parent, const std::string& name, Vec2 pos, Vec2 size) {
  GameObject& b = ui::ButtonObj(parent, name, pos, size, palette::kOrange, "");
  b.SetActive(AdOffers());
  // Film, "+15", coin: laid out as one group in the middle, shrunk to fit a narrow button.
  float icon = std::min(size.y * 0.6f, 80.0f);
  float font = 44;
  float coin = icon * 0.75f;
  float textWidth = font * 0.7f * 3;
  float gap = 11;
  const float room = std::max(size.x, ui::kMinControl) - 24;
  const float total = icon + textWidth + coin + 2 * gap;
  if (total > room) {
    const float k = room / total;
    icon *= k;
    font *= k;
    coin *= k;
    textWidth *= k;
    gap *= k;
  }
  float x = -std::min(total, room) / 2;
  ui::Glyph(b, "Film", "🎬", {x + icon / 2, 0}, {icon, icon});
  x += icon + gap;
  ui::Label(b, "Amount", "+" + std::to_string(progress::rules::kRewardCoins),
            {x + textWidth / 2, 0}, {textWidth + 8, size.y}, font, ui::InkOn(palette::kOrange));
  x += textWidth + gap;
  ui::Glyph(b, "Coin", "🪙", {x + coin / 2, 0}, {coin, coin});
  return b;
}

GameObject& CoinAmount(GameObject& parent, const std::string& labelName, Vec2 pos, int amount,
                       float fontSize, engine::Color color) {
  float coin = fontSize * 1.3f;
  std::string digits = std::to_string(amount);
  float width = fontSize * 0.62f * static_cast<float>(digits.size() + 1);
  ui::Glyph(parent, labelName + "Coin", "🪙", {pos.x - width / 2 - 4, pos.y}, {coin, coin});
  return ui::Label(parent, labelName, digits, {pos.x + coin / 2, pos.y}, {width + 20, coin},
                   fontSize, color);
}

GameObject& BuyButton(GameObject& parent, const std::string& name, Vec2 pos, Vec2 size,
                      const std::string& item, int price) {
  GameObject& b = ui::ButtonObj(parent, name, pos, size, palette::kGreen, "");
  // Left to right, the group centred: (item) and a white price tag, coin and number. A tag
  // reads as what it costs; a "+" before the coin would read as coins won.
  const std::string digits = std::to_string(price);
  const float digitsWidth = 27.0f * static_cast<float>(digits.size());
  const float tagWidth = 12 + 46 + 6 + digitsWidth + 18;
  float x = -((item.empty() ? 0 : 62) + tagWidth) / 2;
  if (!item.empty()) {
    ui::Glyph(b, "Item", item, {x + 28, 0}, {56, 56});
    x += 62;
  }
  GameObject& tag =
      ui::Panel(b, "PriceTag", {x + tagWidth / 2, 0}, {tagWidth, 64}, palette::kPaper, 20);
  tag.GetComponent<engine::Image>()->raycastTarget = false;
  ui::Glyph(tag, "Coin", "🪙", {-tagWidth / 2 + 12 + 23, 0}, {46, 46});
  ui::Label(tag, "Price", digits, {tagWidth / 2 - 18 - digitsWidth / 2, 0}, {digitsWidth + 12, 64},
            40, palette::kInk);
  return b;
}

GameObject& ScannerPicture(GameObject& parent, const std::string& name, Vec2 pos, float width) {
  // The same shapes as the scanner on the till, so the child knows it again.
  constexpr engine::Color kBody{64, 68, 86, 255};
  constexpr engine::Color kBeam{236, 70, 70, 255};
  GameObject& scanner = ui::Node(parent, name, pos, {150, 150});
  float k = width / 150;
  scanner.localScale = {k, k, 1};
  ui::Panel(scanner, "Handle", {38, -34}, {46, 70}, kBody, 16).localEuler.z = -14;
  ui::Panel(scanner, "Head", {0, 12}, {150, 74}, kBody, 24);
  ui::Panel(scanner, "Window", {0, 40}, {112, 16}, kBeam, 8);
  ui::Panel(scanner, "Trigger", {14, -18}, {18, 26}, palette::kYellow, 8);
  return scanner;
}

}  // namespace scene::screens::economy
