#include "scene/ui_kit.h"

#include <cmath>

#include "scene/popup_shade.h"

namespace scene::ui {

namespace {
double Luminance(engine::Color c) {
  auto channel = [](std::uint8_t v) {
    double s = v / 255.0;
    return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}
}  // namespace

engine::Color InkOn(engine::Color background) {
  const double under = Luminance(background) + 0.05;
  const double onWhite = (Luminance(palette::kPaper) + 0.05) / under;
  const double onInk = under / (Luminance(palette::kInk) + 0.05);
  return onWhite >= 4.5 || onWhite >= onInk ? palette::kPaper : palette::kInk;
}

engine::GameObject& Node(engine::GameObject& parent, const std::string& name, engine::Vec2 pos,
                         engine::Vec2 size) {
  engine::GameObject& o = parent.scene().CreateObject(name, &parent);
  o.localPosition = {pos.x, pos.y, 0};
  o.size = size;
  return o;
}

engine::GameObject& Panel(engine::GameObject& parent, const std::string& name, engine::Vec2 pos,
                          engine::Vec2 size, engine::Color color, float radius) {
  engine::GameObject& o = Node(parent, name, pos, size);
  auto& img = o.AddComponent<engine::Image>();
  img.color = color;
  img.cornerRadius = radius;
  return o;
}

engine::GameObject& Label(engine::GameObject& parent, const std::string& name,
                          const std::string& text, engine::Vec2 pos, engine::Vec2 size,
                          float fontSize, engine::Color color, bool bold) {
  engine::GameObject& o = Node(parent, name, pos, size);
  auto& t = o.AddComponent<engine::Text>();
  t.text = text;
  t.fontSize = fontSize;
  t.color = color;
  t.bold = bold;
  return o;
}

engine::GameObject& Glyph(engine::GameObject& parent, const std::string& name,
                          const std::string& emoji, engine::Vec2 pos, engine::Vec2 size) {
  engine::GameObject& o = Node(parent, name, pos, size);
  auto& img = o.AddComponent<engine::Image>();
  img.glyph = emoji;
  img.raycastTarget = false;
  return o;
}

engine::GameObject& ButtonObj(engine::GameObject& parent, const std::string& name, engine::Vec2 pos,
                              engine::Vec2 size, engine::Color color, const std::string& caption,
                              const std::string& icon, float fontSize) {
  size.x = std::max(size.x, kMinControl);
  size.y = std::max(size.y, kMinControl);
  engine::GameObject& o = Panel(parent, name, pos, size, color, std::min(size.x, size.y) * 0.3f);
  auto& img = *o.GetComponent<engine::Image>();
  img.borderColor = {255, 255, 255, 200};
  img.borderWidth = 4;
  o.AddComponent<engine::Button>();
  float iconSize = std::min(size.y * 0.7f, 90.0f);
  if (!icon.empty() && caption.empty()) {
    Glyph(o, "Icon", icon, {0, 0}, {iconSize, iconSize});
  } else if (!icon.empty()) {
    Glyph(o, "Icon", icon, {-size.x / 2 + iconSize / 2 + 14, 0}, {iconSize, iconSize});
    Label(o, "Label", caption, {iconSize / 2 + 7, 0}, {size.x - iconSize - 28, size.y}, fontSize,
          InkOn(color));
  } else if (!caption.empty()) {
    Label(o, "Label", caption, {0, 0}, {size.x - 16, size.y}, fontSize, InkOn(color));
  }
  return o;
}

engine::GameObject& Backdrop(engine::GameObject& parent, bool hideBeneath) {
  engine::GameObject& o = Panel(parent, "Backdrop", {0, 0}, {1280, 720}, palette::kShade, 0);
  o.AddComponent<PopupShade>().hideBeneath = hideBeneath;
  return o;
}

engine::GameObject& ScreenRoot(engine::GameObject& templates, const std::string& name) {
  engine::GameObject& o = Node(templates, name, {0, 0}, {1280, 720});
  o.tag = "Screen";
  o.SetActive(false);
  return o;
}

engine::Text& TextOf(engine::GameObject& object) {
  return *object.GetComponent<engine::Text>();
}

}  // namespace scene::ui
