#include "engine/backend/sdl/renderer.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/backend/sdl/bidi_runs.h"
#include "engine/backend/text_runs.h"

namespace engine::backend::sdl {
namespace {

constexpr float kPi = 3.14159265358979f;
// Bounds for what stays rendered: a busy screen has a few hundred strings and emoji.
constexpr std::size_t kMaxGlyphs = 512;
constexpr std::size_t kMaxRuns = 1024;
constexpr std::size_t kMaxLayouts = 512;
constexpr std::size_t kMaxTextureBytes = 64u << 20;
// What no frame drew for this many frames is let go: a still screen keeps all it shows, and
// the prices, counts and pop-ups of a long session do not pile up.
constexpr std::uint64_t kKeepFrames = 60;
// A symbol the emoji font lacks is drawn with the text font at this size, then scaled.
constexpr int kGlyphFallbackSize = 128;

SDL_Color ToSdl(Color c) {
  return SDL_Color{c.r, c.g, c.b, c.a};
}

SDL_Rect BandOf(const Letterbox& box) {
  return SDL_Rect{box.bandX, box.bandY, box.bandW, box.bandH};
}

SDL_FRect ToPixels(const Letterbox& box, const Rect& r) {
  return SDL_FRect{box.offsetX + r.x * box.scale, box.offsetY + r.y * box.scale, r.w * box.scale,
                   r.h * box.scale};
}

bool SameRect(const SDL_Rect& a, const SDL_Rect& b) {
  return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

}  // namespace

FrameRenderer::FrameRenderer(SDL_Renderer* renderer, std::shared_ptr<FontLibrary> fonts)
    : renderer_(renderer),
      fonts_(std::move(fonts)),
      glyphs_(kMaxGlyphs, kMaxTextureBytes),
      runs_(kMaxRuns, kMaxTextureBytes),
      layouts_(kMaxLayouts, SIZE_MAX) {}

void FrameRenderer::DropTextures() {
  glyphs_.Clear();
  runs_.Clear();
}

void FrameRenderer::Draw(const Frame& frame) {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) return;
  box_ = FitCanvas(w, h);
  SDL_RenderSetClipRect(renderer_, nullptr);
  // A see-through clear colour shows the black behind it; work that out once, opaquely.
  const auto over = [&](std::uint8_t v) {
    return static_cast<std::uint8_t>(v * frame.clear.a / 255);
  };
  const Color c{over(frame.clear.r), over(frame.clear.g), over(frame.clear.b), 255};
  if (box_.bandW == w && box_.bandH == h) {
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
    SDL_RenderClear(renderer_);
  } else {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    // Unblended: the software renderer fills an opaque rectangle much faster so.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
    const SDL_Rect band = BandOf(box_);
    SDL_RenderFillRect(renderer_, &band);
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  clip_ = BandOf(box_);
  SDL_RenderSetClipRect(renderer_, &clip_);

  for (const auto& item : frame.items) {
    if (!ClipFor(item)) continue;
    switch (item.kind) {
      case DrawItem::Kind::Shape:
        DrawShape(item);
        break;
      case DrawItem::Kind::Glyph:
        FlushShapes();
        DrawGlyph(item);
        break;
      case DrawItem::Kind::Text:
        FlushShapes();
        DrawText(item);
        break;
    }
  }
  FlushShapes();
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  glyphs_.EndFrame(kKeepFrames);
  runs_.EndFrame(kKeepFrames);
  layouts_.EndFrame(kKeepFrames);
}

bool FrameRenderer::ClipFor(const DrawItem& item) {
  const SDL_Rect band = BandOf(box_);
  SDL_Rect clip = band;
  if (item.clipped) {
    // Fill amounts: the clip is in canvas units and not turned with the item.
    const SDL_FRect c = ToPixels(box_, item.clip);
    const int x0 = static_cast<int>(std::lround(c.x)), y0 = static_cast<int>(std::lround(c.y));
    const int x1 = static_cast<int>(std::lround(c.x + c.w));
    const int y1 = static_cast<int>(std::lround(c.y + c.h));
    const SDL_Rect wanted{x0, y0, x1 - x0, y1 - y0};
    if (!SDL_IntersectRect(&band, &wanted, &clip)) return false;
  }
  SetClip(clip);
  return true;
}

void FrameRenderer::SetClip(const SDL_Rect& clip) {
  if (SameRect(clip, clip_)) return;
  FlushShapes();
  clip_ = clip;
  SDL_RenderSetClipRect(renderer_, &clip_);
}

void FrameRenderer::FlushShapes() {
  if (shapes_.indices.empty()) return;
  // The software renderer blends each triangle through a scratch surface; opaque shapes
  // skip that, which makes a screenshot of a full screen several times faster.
  SDL_SetRenderDrawBlendMode(renderer_, shapesOpaque_ ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_RenderGeometry(renderer_, nullptr, shapes_.vertices.data(),
                     static_cast<int>(shapes_.vertices.size()), shapes_.indices.data(),
                     static_cast<int>(shapes_.indices.size()));
  shapes_.Clear();
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void FrameRenderer::FillRects(const std::vector<SDL_Rect>& rects, Color color) {
  if (rects.empty() || color.a == 0) return;
  SDL_SetRenderDrawBlendMode(renderer_, color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
  SDL_RenderFillRects(renderer_, rects.data(), static_cast<int>(rects.size()));
}

void FrameRenderer::DrawUprightShape(const DrawItem& item) {
  // Whole pixels: neighbouring shapes meet without seams, and every renderer fills them alike.
  const SDL_FRect r = ToPixels(box_, item.rect);
  const int x0 = static_cast<int>(std::lround(r.x)), y0 = static_cast<int>(std::lround(r.y));
  const SDL_Rect box{x0, y0, static_cast<int>(std::lround(r.x + r.w)) - x0,
                     static_cast<int>(std::lround(r.y + r.h)) - y0};
  if (box.w <= 0 || box.h <= 0) return;
  const bool bordered = item.borderWidth > 0 && item.border.a > 0;
  if (!bordered && item.color.a == 0) return;
  // Turned shapes waiting in the batch lie beneath this one.
  FlushShapes();
  const float radius = item.radius * box_.scale;
  if (!bordered && radius < 0.5f) {
    SDL_SetRenderDrawBlendMode(renderer_,
                               item.color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, item.color.r, item.color.g, item.color.b, item.color.a);
    SDL_RenderFillRect(renderer_, &box);
    return;
  }
  const int borderPx =
      bordered ? std::max(1, static_cast<int>(std::lround(item.borderWidth * box_.scale))) : 0;
  spans_.Clear();
  AppendRoundedRectSpans(spans_, box, radius, borderPx);
  FillRects(spans_.border, item.border);
  FillRects(spans_.fill, item.color);
}

void FrameRenderer::DrawShape(const DrawItem& item) {
  if (item.angle == 0) {
    DrawUprightShape(item);
    return;
  }
  const SDL_FRect r = ToPixels(box_, item.rect);
  RoundedRectPx shape;
  shape.cx = r.x + r.w / 2;
  shape.cy = r.y + r.h / 2;
  shape.halfW = r.w / 2;
  shape.halfH = r.h / 2;
  shape.radius = item.radius * box_.scale;
  shape.angle = item.angle;
  const bool opaque = (item.color.a == 255 || item.color.a == 0) &&
                      (item.border.a == 255 || item.border.a == 0 || item.borderWidth <= 0);
  if (opaque != shapesOpaque_) {
    FlushShapes();
    shapesOpaque_ = opaque;
  }
  AppendBorderedRoundedRect(shapes_, shape, item.borderWidth * box_.scale, ToSdl(item.border),
                            ToSdl(item.color));
}

void FrameRenderer::DrawGlyph(const DrawItem& item) {
  const CachedTexture* texture = GlyphTexture(item.text);
  if (!texture || !texture->texture) return;
  SDL_FRect dst = ToPixels(box_, item.rect);
  const SDL_FPoint centre{dst.x + dst.w / 2, dst.y + dst.h / 2};
  if (item.preserveAspect) {
    const float fit = std::min(dst.w / texture->w, dst.h / texture->h);
    dst.w = texture->w * fit;
    dst.h = texture->h * fit;
    dst.x = centre.x - dst.w / 2;
    dst.y = centre.y - dst.h / 2;
  }
  Blit(*texture, dst, item.color, item.angle, centre, item.mirror);
}

void FrameRenderer::DrawText(const DrawItem& item) {
  int pixelSize = static_cast<int>(std::lround(item.fontSize * box_.scale));
  if (pixelSize < 1 || item.text.empty()) return;
  FontLibrary::Metrics metrics = fonts_->TextMetrics(pixelSize, item.bold);
  if (metrics.height <= 0) return;
  const TextLayout* layout = Layout(item, pixelSize, static_cast<float>(metrics.height));
  if (!layout || layout->lines.empty()) return;
  const SDL_FRect r = ToPixels(box_, item.rect);
  // A text that does not fit its rectangle is drawn smaller until it does.
  const int least = LeastFitPixels(pixelSize, item.fitHeight);
  while (pixelSize > least && !LayoutFits(*layout, static_cast<float>(metrics.height),
                                          static_cast<float>(metrics.lineSkip), r.h)) {
    pixelSize = std::max(least, pixelSize * 9 / 10);
    metrics = fonts_->TextMetrics(pixelSize, item.bold);
    if (metrics.height <= 0) return;
    layout = Layout(item, pixelSize, static_cast<float>(metrics.height));
    if (!layout || layout->lines.empty()) return;
  }

  const float fontHeight = static_cast<float>(metrics.height);
  const float lineSkip = static_cast<float>(metrics.lineSkip);
  // Still too long at the least size: only the lines that fit are drawn.
  std::size_t shown = layout->lines.size();
  if (item.fitHeight && lineSkip > 0)
    shown = std::min(shown,
                     static_cast<std::size_t>(std::max(0.0f, (r.h - fontHeight) / lineSkip + 1)));
  if (shown == 0) return;
  const SDL_FPoint centre{r.x + r.w / 2, r.y + r.h / 2};
  const float total = (shown - 1) * lineSkip + fontHeight;
  // Upright text sits on whole pixels so it stays sharp.
  auto snap = [&](float v) { return item.angle == 0 ? std::round(v) : v; };
  float y = r.y + (r.h - total) / 2;
  for (std::size_t row = 0; row < shown; ++row) {
    const TextLine& line = layout->lines[row];
    float x = r.x;
    if (item.align == Align::Center) x += (r.w - line.width) / 2;
    if (item.align == Align::Right) x += r.w - line.width;
    for (const auto& placed : line.runs) {
      const CachedTexture* texture = placed.run.emoji
                                         ? GlyphTexture(placed.run.text)
                                         : RunTexture(placed.run, pixelSize, item.bold, item.color);
      if (!texture || !texture->texture) continue;
      // Letters of another script's font stand on the same line as the text font's.
      const float rise =
          placed.run.emoji ? 0.0f : static_cast<float>(metrics.ascent - texture->ascent);
      SDL_FRect dst{snap(x + placed.x), snap(y + rise), static_cast<float>(texture->w),
                    static_cast<float>(texture->h)};
      if (placed.run.emoji) {
        dst.w = placed.width;
        dst.h = fontHeight;
      }
      Blit(*texture, dst, item.color, item.angle, centre, false);
    }
    y += lineSkip;
  }
}

const TextLayout* FrameRenderer::Layout(const DrawItem& item, int pixelSize, float fontHeight) {
  // A rect with no width means one line per '\n', never broken at spaces.
  const int width =
      item.rect.w > 0 ? std::max(1, static_cast<int>(std::lround(item.rect.w * box_.scale))) : 0;
  const std::string key = SizedTextKey(item.text, pixelSize, item.bold, width);
  if (const TextLayout* cached = layouts_.Find(key)) return cached;
  auto split = [&](std::string_view text) {
    return VisualRuns(
        text, SplitEmojiRuns(text, [&](std::uint32_t c) { return fonts_->EmojiProvides(c); }));
  };
  auto measure = [&](const TextRun& run) -> float {
    if (run.emoji) {
      const CachedTexture* texture = GlyphTexture(run.text);
      if (!texture || !texture->texture || texture->h <= 0) return 0;
      return texture->w * fontHeight / texture->h;
    }
    // Asked for each run: an emoji drawn with the text font in between resizes the face.
    TTF_Font* font = fonts_->Text(pixelSize, item.bold, run.script);
    int w = 0, h = 0;
    if (!font || TTF_SizeUTF8(font, run.text.c_str(), &w, &h) != 0) return 0;
    return static_cast<float>(w);
  };
  return &layouts_.Insert(key, LayOutText(item.text, static_cast<float>(width), split, measure), 1);
}

FrameRenderer::CachedTexture FrameRenderer::MakeTexture(SDL_Surface* surface, bool colour) {
  CachedTexture made;
  if (!surface) return made;
  made.texture.reset(SDL_CreateTextureFromSurface(renderer_, surface));
  if (made.texture) {
    SDL_SetTextureBlendMode(made.texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(made.texture.get(), SDL_ScaleModeLinear);
    made.w = surface->w;
    made.h = surface->h;
    made.colour = colour;
  }
  SDL_FreeSurface(surface);
  return made;
}

const FrameRenderer::CachedTexture* FrameRenderer::GlyphTexture(const std::string& text) {
  if (text.empty()) return nullptr;
  if (const CachedTexture* cached = glyphs_.Find(text)) return cached;
  // Failures are kept too, so that a string that cannot be drawn is not retried each frame.
  std::size_t pos = 0;
  const std::uint32_t first = NextCodePoint(text, pos);
  const SDL_Color white{255, 255, 255, 255};
  CachedTexture made;
  if (fonts_->EmojiProvides(first)) {
    TTF_Font* emoji = fonts_->Emoji();
    made = MakeTexture(TTF_RenderUTF8_Blended(emoji, text.c_str(), white), true);
    // The font keeps each colour glyph it rendered (some 70 kB apiece); the texture made from
    // it is what is kept here, so the font's copy is let go (setting the hinting empties it).
    TTF_SetFontHinting(emoji, TTF_GetFontHinting(emoji));
  }
  if (!made.texture) {
    if (TTF_Font* font = fonts_->Text(kGlyphFallbackSize, false)) {
      made = MakeTexture(TTF_RenderUTF8_Blended(font, text.c_str(), white), false);
    }
  }
  const std::size_t cost = static_cast<std::size_t>(made.w) * made.h * 4 + 64;
  return &glyphs_.Insert(text, std::move(made), cost);
}

const FrameRenderer::CachedTexture* FrameRenderer::RunTexture(const TextRun& run, int pixelSize,
                                                              bool bold, Color color) {
  const std::string& text = run.text;
  std::string key = SizedTextKey(text, pixelSize, bold);
  key += static_cast<char>('0' + static_cast<int>(run.script));
  key += static_cast<char>(color.r);
  key += static_cast<char>(color.g);
  key += static_cast<char>(color.b);
  if (const CachedTexture* cached = runs_.Find(key)) return cached;
  CachedTexture made;
  if (TTF_Font* font = fonts_->Text(pixelSize, bold, run.script)) {
    // Rendered in its own colour: a tinted copy takes the renderers' slowest blending path on
    // every frame, a colour change only one new rendering.
    made = MakeTexture(
        TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{color.r, color.g, color.b, 255}),
        true);
    made.ascent = TTF_FontAscent(font);
  }
  const std::size_t cost = static_cast<std::size_t>(made.w) * made.h * 4 + 64;
  return &runs_.Insert(key, std::move(made), cost);
}

void FrameRenderer::Blit(const CachedTexture& texture, const SDL_FRect& dst, Color color,
                         float angle, SDL_FPoint pivot, bool mirror) {
  SDL_Texture* t = texture.texture.get();
  if (texture.colour) {
    SDL_SetTextureColorMod(t, 255, 255, 255);
  } else {
    SDL_SetTextureColorMod(t, color.r, color.g, color.b);
  }
  SDL_SetTextureAlphaMod(t, color.a);
  if (angle == 0 && !mirror) {
    SDL_RenderCopyF(renderer_, t, nullptr, &dst);
    return;
  }
  // Turn the piece's centre about the item's centre, then the piece about its own centre.
  SDL_FRect placed = dst;
  if (angle != 0) {
    const float turn = -angle * kPi / 180.0f;
    const float c = std::cos(turn), s = std::sin(turn);
    const float dx = dst.x + dst.w / 2 - pivot.x, dy = dst.y + dst.h / 2 - pivot.y;
    placed.x = pivot.x + dx * c - dy * s - dst.w / 2;
    placed.y = pivot.y + dx * s + dy * c - dst.h / 2;
  }
  SDL_RenderCopyExF(renderer_, t, nullptr, &placed, -angle, nullptr,
                    mirror ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
}

}  // namespace engine::backend::sdl
