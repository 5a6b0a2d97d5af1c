#include "engine/turn_device_picture.h"

namespace engine {

namespace {

using backend::DrawItem;

// The canvas letterboxed into a tall screen is a band across its middle; on black, the band's
// edges do not show, and the picture seems to stand on the whole screen.
constexpr Color kBlack{0, 0, 0, 255};
constexpr Color kBody{44, 50, 72, 255};
constexpr Color kUpright{150, 158, 180, 255};
constexpr Color kSideways{255, 255, 255, 255};

DrawItem Shape(Rect rect, Color color, float radius) {
  DrawItem shape;
  shape.kind = DrawItem::Kind::Shape;
  shape.rect = rect;
  shape.color = color;
  shape.radius = radius;
  return shape;
}

DrawItem Device(Rect rect, Color edge) {
  DrawItem body = Shape(rect, kBody, 34);
  body.border = edge;
  body.borderWidth = 12;
  return body;
}

DrawItem Glyph(Rect rect, const char* glyph) {
  DrawItem item;
  item.kind = DrawItem::Kind::Glyph;
  item.rect = rect;
  item.text = glyph;
  return item;
}

}  // namespace

void DrawTurnDevicePicture(backend::Frame& frame) {
  frame.clear = kBlack;
  frame.items.clear();
  // Upright, dimmer: how it is held now.
  frame.items.push_back(Device({170, 200, 180, 320}, kUpright));
  frame.items.push_back(Shape({230, 480, 60, 16}, kUpright, 8));  // the button at its foot
  // Half-way round, under an arrow that shows the way it turns.
  DrawItem turning = Device({480, 215, 160, 290}, kUpright);
  turning.angle = -45;
  turning.color.a = 160;
  turning.border.a = 160;
  frame.items.push_back(turning);
  frame.items.push_back(Glyph({455, 10, 210, 210}, "↷"));
  frame.items.back().color = kSideways;
  // Sideways, bright and smiling: how the game wants it.
  frame.items.push_back(Device({820, 270, 320, 180}, kSideways));
  frame.items.push_back(Glyph({925, 305, 110, 110}, "😀"));
  frame.items.push_back(Shape({1098, 330, 16, 60}, kSideways, 8));  // its button, now at the side
}

}  // namespace engine
