#pragma once
// Triangles for the game's one shape: a filled rounded rectangle, optionally with a border,
// turned about its centre. A circle is a rounded rectangle whose radius is half its size.
#include <SDL.h>

#include <vector>

namespace engine::backend::sdl {

struct Triangles {
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
  void Clear() {
    vertices.clear();
    indices.clear();
  }
};

// A rounded rectangle in output pixels: centre, half size, corner radius, and angle in
// degrees counter-clockwise on screen.
struct RoundedRectPx {
  float cx = 0, cy = 0;
  float halfW = 0, halfH = 0;
  float radius = 0;
  float angle = 0;
};

// An upright rounded rectangle cut into whole-pixel rows, each run of equal rows one rectangle:
// plain fills are the cheapest thing every SDL renderer draws, and since each pixel of the
// shape lies in exactly one rectangle a see-through colour is blended once.
struct ShapeSpans {
  std::vector<SDL_Rect> fill;
  std::vector<SDL_Rect> border;
  void Clear() {
    fill.clear();
    border.clear();
  }
};

// box in output pixels; the border is the band of borderWidth pixels just inside the edge
// (none when 0), the fill what lies inside it. A pixel belongs to the shape when its centre does.
void AppendRoundedRectSpans(ShapeSpans& out, const SDL_Rect& box, float radius, int borderWidth);

// Appends the filled shape as a triangle fan.
void AppendRoundedRect(Triangles& out, const RoundedRectPx& shape, SDL_Color color);

// Appends a band of the given width just inside the shape's edge, and the fill inside it.
// A fill with alpha 0 is left out, so a border-only shape shows what lies beneath.
void AppendBorderedRoundedRect(Triangles& out, const RoundedRectPx& shape, float borderWidth,
                               SDL_Color border, SDL_Color fill);

}  // namespace engine::backend::sdl
