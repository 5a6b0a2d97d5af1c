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

}  // namespace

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
