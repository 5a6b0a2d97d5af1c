#include "engine/backend/sdl/rounded_rect.h"

#include <algorithm>
#include <cmath>

namespace engine::backend::sdl {
namespace {

constexpr float kPi = 3.14159265358979f;

// Enough corner points that a big circle looks round and a small one costs little.
int CornerSegments(float radius) {
  if (radius < 0.5f) return 0;
  return std::clamp(static_cast<int>(std::ceil(std::sqrt(radius) * 1.6f)), 2, 24);
}

// Outline points clockwise on screen from the top-right corner, each corner an arc of
// segments + 1 points (one point for a square corner), in output pixels.
void Outline(const RoundedRectPx& s, float halfW, float halfH, float radius, int segments,
             std::vector<SDL_FPoint>& out) {
  out.clear();
  radius = segments == 0 ? 0.0f : std::clamp(radius, 0.0f, std::min(halfW, halfH));
  const float turn = -s.angle * kPi / 180.0f;  // y is down, so counter-clockwise is negative
  const float c = std::cos(turn), sn = std::sin(turn);
  // Corner centres in screen-oriented local coordinates: right-top, right-bottom, ...
  const float cornerX[4] = {halfW - radius, halfW - radius, -halfW + radius, -halfW + radius};
  const float cornerY[4] = {-halfH + radius, halfH - radius, halfH - radius, -halfH + radius};
  for (int corner = 0; corner < 4; ++corner) {
    const float start = -kPi / 2 + corner * (kPi / 2);  // pointing up, then right, ...
    for (int i = 0; i <= segments; ++i) {
      const float a = segments == 0 ? start : start + (kPi / 2) * i / segments;
      const float lx = cornerX[corner] + radius * std::cos(a);
      const float ly = cornerY[corner] + radius * std::sin(a);
      out.push_back({s.cx + lx * c - ly * sn, s.cy + lx * sn + ly * c});
    }
  }
}

SDL_Vertex Vertex(SDL_FPoint p, SDL_Color color) {
  return SDL_Vertex{p, color, {0, 0}};
}

void AppendFan(Triangles& out, const std::vector<SDL_FPoint>& outline, SDL_FPoint centre,
               SDL_Color color) {
  const int base = static_cast<int>(out.vertices.size());
  out.vertices.push_back(Vertex(centre, color));
  for (auto p : outline) out.vertices.push_back(Vertex(p, color));
  const int n = static_cast<int>(outline.size());
  for (int i = 0; i < n; ++i) {
    out.indices.insert(out.indices.end(), {base, base + 1 + i, base + 1 + (i + 1) % n});
  }
}

// The pixels [left, right) of one row of a rounded rectangle; empty when left >= right.
struct Row {
  int left = 0, right = 0;
};

Row RowOf(const SDL_Rect& box, float radius, int y) {
  if (box.w <= 0 || box.h <= 0 || y < box.y || y >= box.y + box.h) return {};
  const float centre = y + 0.5f;
  float dy = 0;
  if (centre < box.y + radius) dy = box.y + radius - centre;
  if (centre > box.y + box.h - radius) dy = centre - (box.y + box.h - radius);
  const float inset = dy > 0 ? radius - std::sqrt(std::max(0.0f, radius * radius - dy * dy)) : 0;
  // Pixel x is in when its centre x + 0.5 lies in [box.x + inset, box.x + box.w - inset).
  return {static_cast<int>(std::ceil(box.x + inset - 0.5f)),
          static_cast<int>(std::ceil(box.x + box.w - inset - 0.5f))};
}

// Adds rows [y, y + h) from left to right to a list, growing its last rectangle when it is the
// same span directly above.
void AddRows(std::vector<SDL_Rect>& list, int& last, int left, int right, int y, int h) {
  if (right <= left) {
    last = -1;
    return;
  }
  if (last >= 0) {
    SDL_Rect& r = list[last];
    if (r.x == left && r.w == right - left && r.y + r.h == y) {
      r.h += h;
      return;
    }
  }
  last = static_cast<int>(list.size());
  list.push_back({left, y, right - left, h});
}

float ClampRadius(const SDL_Rect& box, float radius) {
  return std::clamp(radius, 0.0f, std::min(box.w, box.h) / 2.0f);
}

}  // namespace

void AppendRoundedRectSpans(ShapeSpans& out, const SDL_Rect& box, float radius, int borderWidth) {
  if (box.w <= 0 || box.h <= 0) return;
  radius = ClampRadius(box, radius);
  const int b = std::max(0, borderWidth);
  const SDL_Rect inner{box.x + b, box.y + b, box.w - 2 * b, box.h - 2 * b};
  const bool hasInner = b > 0 && inner.w > 0 && inner.h > 0;
  const float innerRadius = hasInner ? ClampRadius(inner, std::max(0.0f, radius - b)) : 0;
  // Between the corners every row is the same: one rectangle, no per-row work.
  const int outerBand = static_cast<int>(std::ceil(radius));
  const int innerBand = static_cast<int>(std::ceil(innerRadius));
  int midTop = box.y + outerBand, midBottom = box.y + box.h - outerBand;
  if (b > 0) {
    midTop = hasInner ? std::max(midTop, inner.y + innerBand) : box.y + box.h;
    midBottom = hasInner ? std::min(midBottom, inner.y + inner.h - innerBand) : box.y + box.h;
  }
  int lastFill = -1, lastLeft = -1, lastRight = -1, lastWhole = -1;
  for (int y = box.y; y < box.y + box.h;) {
    const int rows = y == midTop && midBottom > midTop ? midBottom - midTop : 1;
    const Row outer = RowOf(box, radius, y);
    const Row in = hasInner ? RowOf(inner, innerRadius, y) : Row{};
    if (b == 0) {
      AddRows(out.fill, lastFill, outer.left, outer.right, y, rows);
    } else if (in.right <= in.left) {
      AddRows(out.border, lastWhole, outer.left, outer.right, y, rows);
      lastLeft = lastRight = lastFill = -1;
    } else {
      lastWhole = -1;
      AddRows(out.border, lastLeft, outer.left, in.left, y, rows);
      AddRows(out.border, lastRight, in.right, outer.right, y, rows);
      AddRows(out.fill, lastFill, in.left, in.right, y, rows);
    }
    y += rows;
  }
}

void AppendRoundedRect(Triangles& out, const RoundedRectPx& shape, SDL_Color color) {
  if (shape.halfW <= 0 || shape.halfH <= 0) return;
  std::vector<SDL_FPoint> outline;
  Outline(shape, shape.halfW, shape.halfH, shape.radius, CornerSegments(shape.radius), outline);
  AppendFan(out, outline, {shape.cx, shape.cy}, color);
}

void AppendBorderedRoundedRect(Triangles& out, const RoundedRectPx& shape, float borderWidth,
                               SDL_Color border, SDL_Color fill) {
  if (shape.halfW <= 0 || shape.halfH <= 0) return;
  if (borderWidth <= 0 || border.a == 0) {
    if (fill.a) AppendRoundedRect(out, shape, fill);
    return;
  }
  const float innerW = shape.halfW - borderWidth, innerH = shape.halfH - borderWidth;
  if (innerW <= 0 || innerH <= 0) {
    AppendRoundedRect(out, shape, border);
    return;
  }
  // Both outlines use the same corner segments so their points pair up into a strip.
  const float radius = std::clamp(shape.radius, 0.0f, std::min(shape.halfW, shape.halfH));
  const int segments = CornerSegments(radius);
  const float innerRadius = std::max(0.0f, radius - borderWidth);
  std::vector<SDL_FPoint> outer, inner;
  Outline(shape, shape.halfW, shape.halfH, radius, segments, outer);
  Outline(shape, innerW, innerH, innerRadius, segments, inner);
  const int base = static_cast<int>(out.vertices.size());
  const int n = static_cast<int>(outer.size());
  for (int i = 0; i < n; ++i) {
    out.vertices.push_back(Vertex(outer[i], border));
    out.vertices.push_back(Vertex(inner[i], border));
  }
  for (int i = 0; i < n; ++i) {
    const int o0 = base + 2 * i, i0 = o0 + 1;
    const int o1 = base + 2 * ((i + 1) % n), i1 = o1 + 1;
    out.indices.insert(out.indices.end(), {o0, o1, i0, i0, o1, i1});
  }
  if (fill.a) AppendFan(out, inner, {shape.cx, shape.cy}, fill);
}

}  // namespace engine::backend::sdl
