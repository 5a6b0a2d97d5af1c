// Upright rounded shapes cut into whole-pixel rows: every pixel of the shape in exactly one
// rectangle, border and fill where the geometry says, nothing outside.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/backend/sdl/rounded_rect.h"

namespace {

namespace sdl = engine::backend::sdl;

// Whether a point lies inside a rounded box: its distance from the box shrunk by the radius.
float Outside(const SDL_Rect& box, float radius, float x, float y) {
  const float dx = std::max({box.x + radius - x, 0.0f, x - (box.x + box.w - radius)});
  const float dy = std::max({box.y + radius - y, 0.0f, y - (box.y + box.h - radius)});
  return std::sqrt(dx * dx + dy * dy) - radius;
}

int Covering(const std::vector<SDL_Rect>& rects, int x, int y) {
  int n = 0;
  for (const SDL_Rect& r : rects) n += x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
  return n;
}

struct Case {
  SDL_Rect box;
  float radius;
  int border;
};

TEST(RoundedRectSpans, EveryPixelOnceWhereTheShapeIs) {
  const Case cases[] = {
      {{10, 20, 120, 60}, 0, 0},   // square
      {{10, 20, 120, 60}, 16, 0},  // rounded
      {{3, 4, 50, 50}, 25, 0},     // circle
      {{0, 0, 150, 150}, 45, 4},   // the level buttons
      {{5, 7, 88, 88}, 26.4f, 4},  // fractional radius
      {{0, 0, 40, 30}, 100, 3},    // radius larger than the shape
      {{0, 0, 20, 20}, 6, 12},     // border wider than half the shape: all border
      {{0, 0, 60, 30}, 0, 5},      // square frame
  };
  for (const Case& c : cases) {
    sdl::ShapeSpans spans;
    sdl::AppendRoundedRectSpans(spans, c.box, c.radius, c.border);
    const float radius = std::min(c.radius, std::min(c.box.w, c.box.h) / 2.0f);
    const SDL_Rect inner{c.box.x + c.border, c.box.y + c.border, c.box.w - 2 * c.border,
                         c.box.h - 2 * c.border};
    const bool hasInner = c.border > 0 && inner.w > 0 && inner.h > 0;
    const float innerRadius =
        hasInner ? std::min(std::max(0.0f, radius - c.border), std::min(inner.w, inner.h) / 2.0f)
                 : 0;
    int wrong = 0;
    for (int y = c.box.y - 2; y < c.box.y + c.box.h + 2; ++y) {
      for (int x = c.box.x - 2; x < c.box.x + c.box.w + 2; ++x) {
        const float px = x + 0.5f, py = y + 0.5f;
        const float outside = Outside(c.box, radius, px, py);
        const float outsideInner = hasInner ? Outside(inner, innerRadius, px, py) : 1;
        // A centre on the very edge may go either way.
        if (std::abs(outside) < 1e-3f || std::abs(outsideInner) < 1e-3f) continue;
        const bool inShape = outside < 0;
        const bool inFill = c.border == 0 ? inShape : hasInner && outsideInner < 0;
        const int fill = Covering(spans.fill, x, y), border = Covering(spans.border, x, y);
        if (fill != (inFill ? 1 : 0) || border != (inShape && !inFill ? 1 : 0)) ++wrong;
      }
    }
    EXPECT_EQ(wrong, 0) << "box " << c.box.w << "x" << c.box.h << " radius " << c.radius
                        << " border " << c.border;
  }
}

TEST(RoundedRectSpans, StraightMiddleIsOneRectangle) {
  // A tall button: the rows between the corners must not be cut one by one.
  sdl::ShapeSpans spans;
  sdl::AppendRoundedRectSpans(spans, {0, 0, 100, 700}, 10, 0);
  EXPECT_LE(spans.fill.size(), 2u * 10 + 1);
  const auto tallest =
      std::max_element(spans.fill.begin(), spans.fill.end(),
                       [](const SDL_Rect& a, const SDL_Rect& b) { return a.h < b.h; });
  EXPECT_GE(tallest->h, 700 - 2 * 10);
}

}  // namespace
