#include "scene/screens/economy_widgets.h"

#include "scene/ui_kit.h"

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

GameObject& FreeCoinsButton(GameObject& parent, const std::string& name, Vec2 pos, Vec2 size) {
  GameObject& b = ui::ButtonObj(parent, name, pos, size, palette::kOrange, "");
  float icon = std::min(size.y * 0.6f, 80.0f);
  ui::Glyph(b, "Film", "🎬", {-size.x * 0.3f, 0}, {icon, icon});
  ui::Label(b, "Amount", "+15", {size.x * 0.06f, 0}, {size.x * 0.34f, size.y}, 44,
            palette::kPaper);
  ui::Glyph(b, "Coin", "🪙", {size.x * 0.32f, 0}, {icon * 0.75f, icon * 0.75f});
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
  ui::Label(b, "Plus", "+", {-size.x / 2 + 30, 2}, {40, 80}, 50, palette::kPaper);
  ui::Glyph(b, "Item", item, {-size.x / 2 + 78, 0}, {58, 58});
  CoinAmount(b, "Price", {38, 0}, price, 40, palette::kPaper);
  return b;
}

}  // namespace scene::screens::economy
