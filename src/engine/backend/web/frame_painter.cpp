#include "engine/backend/web/frame_painter.h"

#include <algorithm>
#include <cmath>

#include "engine/backend/text_runs.h"
#include "engine/backend/visual_runs.h"

// In js/canvas_painter.js.
extern "C" {
void ttPaintFrame(const float* commands, int count, const char* texts, int toScreenshot);
double ttMeasureText(const char* text, int length, int px, int bold, int face);
double ttFontHeight(int px, int bold);
double ttGlyphAspect(const char* text, int length);
int ttEmojiFontHas(unsigned codePoint);
}

namespace engine::backend::web {
namespace {

constexpr std::size_t kMaxCached = 2048;

template <typename Map>
void Bound(Map& map) {
  if (map.size() >= kMaxCached) map.clear();
}

}  // namespace

void FramePainter::Paint(const Frame& frame, int outputW, int outputH, bool toScreenshot) {
  if (outputW <= 0 || outputH <= 0) return;
  commands_.clear();
  texts_.clear();
  Begin(frame, outputW, outputH);
  for (const DrawItem& item : frame.items) {
    if (!ClipFor(item)) continue;
    switch (item.kind) {
      case DrawItem::Kind::Shape:
        Shape(item);
        break;
      case DrawItem::Kind::Glyph:
        Glyph(item);
        break;
      case DrawItem::Kind::Text:
        Text(item);
        break;
    }
  }
  ttPaintFrame(commands_.data(), static_cast<int>(commands_.size()), texts_.data(),
               toScreenshot ? 1 : 0);
}

void FramePainter::Forget() {
  aspects_.clear();
  emoji_.clear();
  widths_.clear();
  layouts_.clear();
}

void FramePainter::Begin(const Frame& frame, int outputW, int outputH) {
  box_ = FitCanvas(outputW, outputH);
  // A see-through clear colour shows the black behind it; worked out once, opaquely.
  const auto over = [&](std::uint8_t v) { return static_cast<float>(v * frame.clear.a / 255); };
  Put<kDrawBegin>({static_cast<float>(outputW), static_cast<float>(outputH),
                   static_cast<float>(box_.bandX), static_cast<float>(box_.bandY),
                   static_cast<float>(box_.bandW), static_cast<float>(box_.bandH),
                   over(frame.clear.r), over(frame.clear.g), over(frame.clear.b)});
  clip_ = PixelRect{};
}

bool FramePainter::ClipFor(const DrawItem& item) {
  PixelRect clip{box_.bandX, box_.bandY, box_.bandW, box_.bandH};
  if (item.clipped) {
    // Fill amounts: the clip is in canvas units and not turned with the item.
    const float cx = box_.offsetX + item.clip.x * box_.scale;
    const float cy = box_.offsetY + item.clip.y * box_.scale;
    const int x0 = std::max(clip.x, static_cast<int>(std::lround(cx)));
    const int y0 = std::max(clip.y, static_cast<int>(std::lround(cy)));
    const int x1 =
        std::min(clip.x + clip.w, static_cast<int>(std::lround(cx + item.clip.w * box_.scale)));
    const int y1 =
        std::min(clip.y + clip.h, static_cast<int>(std::lround(cy + item.clip.h * box_.scale)));
    if (x1 <= x0 || y1 <= y0) return false;
    clip = PixelRect{x0, y0, x1 - x0, y1 - y0};
  }
  if (clip == clip_) return true;
  clip_ = clip;
  Put<kDrawClip>({static_cast<float>(clip.x), static_cast<float>(clip.y),
                  static_cast<float>(clip.w), static_cast<float>(clip.h)});
  return true;
}

void FramePainter::Shape(const DrawItem& item) {
  const float w = item.rect.w * box_.scale, h = item.rect.h * box_.scale;
  if (w <= 0 || h <= 0) return;
  const float x = box_.offsetX + item.rect.x * box_.scale;
  const float y = box_.offsetY + item.rect.y * box_.scale;
  const Color f = item.color, b = item.border;
  if (f.a == 0 && (b.a == 0 || item.borderWidth <= 0)) return;
  Put<kDrawShape>({x + w / 2, y + h / 2, w / 2, h / 2, item.radius * box_.scale, item.angle,
                   static_cast<float>(f.r), static_cast<float>(f.g), static_cast<float>(f.b),
                   static_cast<float>(f.a), item.borderWidth * box_.scale, static_cast<float>(b.r),
                   static_cast<float>(b.g), static_cast<float>(b.b), static_cast<float>(b.a)});
}

void FramePainter::Glyph(const DrawItem& item) {
  const float aspect = GlyphAspect(item.text);
  if (aspect <= 0) return;
  float w = item.rect.w * box_.scale, h = item.rect.h * box_.scale;
  const float cx = box_.offsetX + item.rect.x * box_.scale + w / 2;
  const float cy = box_.offsetY + item.rect.y * box_.scale + h / 2;
  if (item.preserveAspect) {
    if (w / h > aspect) {
      w = h * aspect;
    } else {
      h = w / aspect;
    }
  }
  Image(item.text, cx - w / 2, cy - h / 2, w, h, item.angle, cx, cy, item.mirror, item.color);
}

void FramePainter::Text(const DrawItem& item) {
  int pixelSize = static_cast<int>(std::lround(item.fontSize * box_.scale));
  if (pixelSize < 1 || item.text.empty()) return;
  float fontHeight = static_cast<float>(ttFontHeight(pixelSize, item.bold ? 1 : 0));
  if (fontHeight <= 0) return;
  const TextLayout* fitted = &Layout(item, pixelSize, fontHeight);
  // A text that does not fit its rectangle is drawn smaller until it does.
  const int least = LeastFitPixels(pixelSize, item.fitHeight);
  while (pixelSize > least &&
         !LayoutFits(*fitted, fontHeight, fontHeight, item.rect.h * box_.scale)) {
    pixelSize = std::max(least, pixelSize * 9 / 10);
    fontHeight = static_cast<float>(ttFontHeight(pixelSize, item.bold ? 1 : 0));
    if (fontHeight <= 0) return;
    fitted = &Layout(item, pixelSize, fontHeight);
  }
  const TextLayout& layout = *fitted;
  if (layout.lines.empty()) return;

  const float rx = box_.offsetX + item.rect.x * box_.scale;
  const float ry = box_.offsetY + item.rect.y * box_.scale;
  const float rw = item.rect.w * box_.scale, rh = item.rect.h * box_.scale;
  const float pivotX = rx + rw / 2, pivotY = ry + rh / 2;
  // Still too long at the least size: only the lines that fit are drawn.
  std::size_t shown = layout.lines.size();
  if (item.fitHeight)
    shown = std::min(shown, static_cast<std::size_t>(std::max(0.0f, rh / fontHeight)));
  if (shown == 0) return;
  const float total = (shown - 1) * fontHeight + fontHeight;
  // Upright text sits on whole pixels so it stays sharp.
  auto snap = [&](float v) { return item.angle == 0 ? std::round(v) : v; };
  const Color c = item.color;
  float y = ry + (rh - total) / 2;
  for (std::size_t row = 0; row < shown; ++row) {
    const TextLine& line = layout.lines[row];
    float x = rx;
    if (item.align == Align::Center) x += (rw - line.width) / 2;
    if (item.align == Align::Right) x += rw - line.width;
    for (const PlacedRun& placed : line.runs) {
      if (placed.run.emoji) {
        Image(placed.run.text, snap(x + placed.x), snap(y), placed.width, fontHeight, item.angle,
              pivotX, pivotY, false, Color{255, 255, 255, c.a});
        continue;
      }
      const TextRange range = AddText(placed.run.text);
      Put<kDrawText>({range.offset, range.length, snap(x + placed.x), snap(y),
                      static_cast<float>(pixelSize), item.bold ? 1.0f : 0.0f,
                      static_cast<float>(c.r), static_cast<float>(c.g), static_cast<float>(c.b),
                      static_cast<float>(c.a), item.angle, pivotX, pivotY,
                      static_cast<float>(Face(placed.run))});
    }
    y += fontHeight;
  }
}

void FramePainter::Image(const std::string& text, float x, float y, float w, float h, float angle,
                         float pivotX, float pivotY, bool mirror, Color color) {
  const TextRange range = AddText(text);
  Put<kDrawImage>({range.offset, range.length, x, y, w, h, angle, pivotX, pivotY,
                   mirror ? 1.0f : 0.0f, static_cast<float>(color.r), static_cast<float>(color.g),
                   static_cast<float>(color.b), static_cast<float>(color.a)});
}

FramePainter::TextRange FramePainter::AddText(const std::string& text) {
  const TextRange range{static_cast<float>(texts_.size()), static_cast<float>(text.size())};
  texts_ += text;
  return range;
}

float FramePainter::GlyphAspect(const std::string& text) {
  if (text.empty()) return 0;
  auto it = aspects_.find(text);
  if (it != aspects_.end()) return it->second;
  Bound(aspects_);
  const float aspect =
      static_cast<float>(ttGlyphAspect(text.data(), static_cast<int>(text.size())));
  aspects_.emplace(text, aspect);
  return aspect;
}

bool FramePainter::EmojiFontHas(std::uint32_t codePoint) {
  auto it = emoji_.find(codePoint);
  if (it != emoji_.end()) return it->second;
  const bool has = ttEmojiFontHas(codePoint) != 0;
  emoji_.emplace(codePoint, has);
  return has;
}

int FramePainter::Face(const TextRun& run) {
  return static_cast<int>(run.script) * 2 + (run.rightToLeft ? 1 : 0);
}

float FramePainter::RunWidth(const TextRun& run, int pixelSize, bool bold) {
  const std::string& text = run.text;
  std::string key = SizedTextKey(text, pixelSize, bold);
  key += static_cast<char>('0' + Face(run));
  auto it = widths_.find(key);
  if (it != widths_.end()) return it->second;
  Bound(widths_);
  const float width = static_cast<float>(ttMeasureText(text.data(), static_cast<int>(text.size()),
                                                       pixelSize, bold ? 1 : 0, Face(run)));
  widths_.emplace(key, width);
  return width;
}

const TextLayout& FramePainter::Layout(const DrawItem& item, int pixelSize, float fontHeight) {
  // A rect with no width means one line per '\n', never broken at spaces.
  const int width =
      item.rect.w > 0 ? std::max(1, static_cast<int>(std::lround(item.rect.w * box_.scale))) : 0;
  const std::string key = SizedTextKey(item.text, pixelSize, item.bold, width);
  auto it = layouts_.find(key);
  if (it != layouts_.end()) return it->second;
  Bound(layouts_);
  // The same runs in the same order as the window's: each script in a run of its own, drawn
  // with its language's font, and right-to-left lines turned round by the game's own levels.
  auto split = [&](std::string_view text) {
    return OrderRuns(text, SplitEmojiRuns(text, [&](std::uint32_t c) { return EmojiFontHas(c); }),
                     PortableBidi());
  };
  auto measure = [&](const TextRun& run) -> float {
    if (run.emoji) return GlyphAspect(run.text) * fontHeight;
    return RunWidth(run, pixelSize, item.bold);
  };
  return layouts_.emplace(key, LayOutText(item.text, static_cast<float>(width), split, measure))
      .first->second;
}

}  // namespace engine::backend::web
