// The frame's draw list: every active image and text, canvas by canvas, in hierarchy order.
#include <algorithm>

#include "engine/scene.h"
#include "engine/turn_device_picture.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace engine {

namespace {
Color Shade(Color c, float k) {
  auto f = [k](std::uint8_t v) {
    return static_cast<std::uint8_t>(std::clamp(v * k, 0.0f, 255.0f));
  };
  return {f(c.r), f(c.g), f(c.b), c.a};
}
}  // namespace

void Scene::DrawTouchRipple() {
  const double age = time_.unscaledTime - touchedAt_;
  if (touchedAt_ < 0 || age >= kRippleSeconds) return;
  // Seen from the frame of the touch on, even when the touch lands on nothing that answers.
  constexpr float kFrom = 36, kTo = 110;  // canvas units across
  const float k = static_cast<float>(age / kRippleSeconds);
  const float size = kFrom + (kTo - kFrom) * k;
  backend::DrawItem& ring = drawList_.items.emplace_back();
  ring.kind = backend::DrawItem::Kind::Shape;
  ring.rect = {pressWorld_.x - size / 2, backend::kCanvasHeight - pressWorld_.y - size / 2, size,
               size};
  // A light disc in a dark ring: one of the two shows on any colour beneath.
  ring.color = {255, 255, 255, static_cast<std::uint8_t>(110 * (1 - k))};
  ring.radius = size / 2;
  ring.border = {45, 52, 80, static_cast<std::uint8_t>(200 * (1 - k))};
  ring.borderWidth = 5;
}

Color GreyedShape(Color c) {
  auto mix = [](std::uint8_t v, int grey) { return static_cast<std::uint8_t>((v + 3 * grey) / 4); };
  return {mix(c.r, 200), mix(c.g, 204), mix(c.b, 214), c.a};
}
Color GreyedText(Color c) {
  return {70, 76, 92, c.a};
}
Color GreyedGlyph(Color c) {
  auto mix = [](std::uint8_t v) { return static_cast<std::uint8_t>((v + 190) / 2); };
  return {mix(c.r), mix(c.g), mix(c.b), static_cast<std::uint8_t>(c.a * 3 / 4)};
}

bool DrawnGreyed(const GameObject& object) {
  for (const GameObject* o = &object; o != nullptr; o = o->parent())
    if (const auto* button = o->GetComponent<Button>(); button && !button->interactable)
      return true;
  return false;
}

void Scene::BuildDrawList() {
  drawDirty_ = false;
  if (IsPortrait(screen_)) {
    DrawTurnDevicePicture(drawList_);
    return;
  }
  drawList_.clear = backend::Frame{}.clear;
  drawList_.items.clear();
  std::vector<GameObject*> canvases;
  for (const auto& root : roots_)
    if (root->activeSelf() && !root->destroyed() && root->GetComponent<Canvas>())
      canvases.push_back(root.get());
  std::stable_sort(canvases.begin(), canvases.end(), [](GameObject* a, GameObject* b) {
    return a->GetComponent<Canvas>()->sortOrder < b->GetComponent<Canvas>()->sortOrder;
  });
  GameObject* pressed = pointerHeld_ && !dragging_ ? pressed_.get() : nullptr;
  Component* tap = tapTarget_.get();
  GameObject* pressedControl = pressed && tap ? &tap->gameObject() : nullptr;

  // Each object's world matrix is its parent's composed with its own, and it is mirrored when
  // an odd number of the objects on its path are turned around; the walk hands both down instead
  // of every object climbing to the root again (the same arithmetic, so the same numbers as
  // WorldRect and WorldMirrored).
  auto walk = [&](auto& self, GameObject& o, const GameObject::Affine* parentWorld,
                  bool parentMirrored, bool greyed) -> void {
    if (!o.activeSelf() || o.destroyed()) return;
    auto* button = o.GetComponent<Button>();
    if (button && !button->interactable) greyed = true;
    bool isPressed = pressedControl == &o && button && button->interactable;
    const GameObject::Affine matrix =
        parentWorld ? GameObject::Compose(*parentWorld, o.LocalMatrix()) : o.LocalMatrix();
    const bool mirrored = parentMirrored != o.TurnedAround();
    const Vec2 worldScale = o.WorldScale();
    Rect world = o.RectAt(matrix, worldScale);
    float shrink = isPressed ? 0.94f : 1.0f;
    Rect r{world.x + world.w * (1 - shrink) / 2, 0, world.w * shrink, world.h * shrink};
    r.y = backend::kCanvasHeight - (world.y + world.h) + world.h * (1 - shrink) / 2;
    float angle = o.WorldAngle();

    if (auto* img = o.GetComponent<Image>(); img && img->enabled() && img->fillAmount() > 0) {
      backend::DrawItem& item = drawList_.items.emplace_back();
      item.kind =
          img->glyph.empty() ? backend::DrawItem::Kind::Shape : backend::DrawItem::Kind::Glyph;
      item.rect = r;
      item.angle = angle;
      item.mirror = mirrored;
      item.color = img->color;
      if (greyed && !img->keepsColourGreyed)
        item.color = img->glyph.empty() ? GreyedShape(item.color) : GreyedGlyph(item.color);
      if (isPressed) item.color = Shade(item.color, 0.85f);
      item.radius = img->cornerRadius * std::min(std::abs(worldScale.x), std::abs(worldScale.y));
      item.border = img->borderColor;
      item.borderWidth = img->borderWidth;
      item.text = img->glyph;
      item.preserveAspect = img->preserveAspect;
      float fill = img->fillAmount();
      if (img->fillMethod != Image::Fill::None && fill < 1) {
        item.clipped = true;
        item.clip = r;
        if (img->fillMethod == Image::Fill::Horizontal) {
          item.clip.w = r.w * fill;
          if (img->fillFromEnd) item.clip.x = r.x + r.w - item.clip.w;
        } else {
          item.clip.h = r.h * fill;
          if (!img->fillFromEnd) item.clip.y = r.y + r.h - item.clip.h;
        }
      }
    }
    if (auto* txt = o.GetComponent<Text>(); txt && txt->enabled() && !txt->text.empty()) {
      backend::DrawItem& item = drawList_.items.emplace_back();
      item.kind = backend::DrawItem::Kind::Text;
      item.rect = r;
      item.angle = angle;
      item.color = greyed ? GreyedText(txt->color) : txt->color;
      item.text = txt->text;
      item.fontSize = txt->fontSize * std::abs(worldScale.y) * shrink;
      item.bold = txt->bold;
      item.align = txt->align;
      item.fitHeight = txt->shrinkToFit;
    }
    for (const auto& child : o.children()) self(self, *child, &matrix, mirrored, greyed);
  };
  for (GameObject* c : canvases) walk(walk, *c, nullptr, false, false);  // canvases are roots
  DrawTouchRipple();
}

}  // namespace engine
