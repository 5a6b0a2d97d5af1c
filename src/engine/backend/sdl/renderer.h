#pragma once
// Draws the engine's Frame onto an SDL_Renderer of any output size: the 1280x720 canvas is
// scaled to fit and centred, with black bars on the sides that do not fit.
#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/backend/backend.h"
#include "engine/backend/letterbox.h"
#include "engine/backend/sdl/fonts.h"
#include "engine/backend/sdl/lru_cache.h"
#include "engine/backend/sdl/rounded_rect.h"
#include "engine/backend/sdl/sdl_handles.h"
#include "engine/backend/text_layout.h"

namespace engine::backend::sdl {

class FrameRenderer {
 public:
  // The renderer is borrowed and must outlive this; textures made here belong to it.
  explicit FrameRenderer(SDL_Renderer* renderer,
                         std::shared_ptr<FontLibrary> fonts = FontLibrary::Shared());

  // Draws onto the renderer's whole current output; does not present.
  void Draw(const Frame& frame);
  // After the render device lost its textures (SDL_RENDER_TARGETS_RESET and the like).
  void DropTextures();

 private:
  struct CachedTexture {
    UniqueTexture texture;
    int w = 0, h = 0;
    int ascent = 0;       // text: from the top of the picture to the line its letters stand on
    bool colour = false;  // drawn in its own colours (emoji, coloured text), not tinted
  };

  void DrawShape(const DrawItem& item);
  void DrawUprightShape(const DrawItem& item);
  void FillRects(const std::vector<SDL_Rect>& rects, Color color);
  void DrawGlyph(const DrawItem& item);
  void DrawText(const DrawItem& item);
  // Sets the clip for an item; false when nothing of it can show.
  bool ClipFor(const DrawItem& item);
  void SetClip(const SDL_Rect& clip);
  void FlushShapes();

  const CachedTexture* GlyphTexture(const std::string& text);
  const CachedTexture* RunTexture(const TextRun& run, int pixelSize, bool bold, Color color);
  const TextLayout* Layout(const DrawItem& item, int pixelSize, float fontHeight);
  CachedTexture MakeTexture(SDL_Surface* surface, bool colour);
  // Draws a texture into dst (output pixels) turned by angle about pivot.
  void Blit(const CachedTexture& texture, const SDL_FRect& dst, Color color, float angle,
            SDL_FPoint pivot, bool mirror);

  SDL_Renderer* renderer_;
  std::shared_ptr<FontLibrary> fonts_;
  Letterbox box_;
  SDL_Rect clip_{0, 0, 0, 0};
  Triangles shapes_;  // consecutive shapes under one clip go out as one geometry call
  bool shapesOpaque_ = false;
  ShapeSpans spans_;  // reused from shape to shape
  LruCache<CachedTexture> glyphs_;
  LruCache<CachedTexture> runs_;
  LruCache<TextLayout> layouts_;
};

}  // namespace engine::backend::sdl
