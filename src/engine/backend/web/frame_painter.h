#pragma once
// Turns the engine's Frame into the page's draw commands: the same letterbox, clips, text
// layout and emoji runs as the desktop renderer, in the canvas's device pixels, so that the
// page's JavaScript only has to paint. Text is measured by the browser, once per string and
// size; a still screen sends nothing at all (the caller does not present it).
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/backend/backend.h"
#include "engine/backend/letterbox.h"
#include "engine/backend/text_layout.h"
#include "engine/backend/web/draw_commands.h"

namespace engine::backend::web {

class FramePainter {
 public:
  // Paints onto the page's canvas (outputW x outputH device pixels), or onto the 1280x720
  // screenshot canvas.
  void Paint(const Frame& frame, int outputW, int outputH, bool toScreenshot);
  // Drops every text measure and glyph size: the page's fonts changed.
  void Forget();

 private:
  struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const PixelRect&) const = default;
  };

  void Begin(const Frame& frame, int outputW, int outputH);
  bool ClipFor(const DrawItem& item);
  void Shape(const DrawItem& item);
  void Glyph(const DrawItem& item);
  void Text(const DrawItem& item);
  // Appends an image command: the glyph in dst, turned by angle about the pivot.
  void Image(const std::string& text, float x, float y, float w, float h, float angle, float pivotX,
             float pivotY, bool mirror, Color color);
  // Appends one command: its code, then its fields, as many as draw_commands.def gives it.
  template <const DrawCommand& command, std::size_t count>
  void Put(const float (&fields)[count]) {
    static_assert(count == command.fields, "the fields draw_commands.def gives this command");
    commands_.push_back(command.code);
    commands_.insert(commands_.end(), fields, fields + count);
  }
  // Adds a text to the frame's text buffer: its offset and length there, as a command names it.
  struct TextRange {
    float offset, length;
  };
  TextRange AddText(const std::string& text);

  float GlyphAspect(const std::string& text);
  bool EmojiFontHas(std::uint32_t codePoint);
  // Which of the page's faces draws a run: its script, and whether it is shaped right to left.
  static int Face(const TextRun& run);
  float RunWidth(const TextRun& run, int pixelSize, bool bold);
  const TextLayout& Layout(const DrawItem& item, int pixelSize, float fontHeight);

  Letterbox box_;
  PixelRect clip_;
  std::vector<float> commands_;
  std::string texts_;
  // Bounded by clearing when full: a busy screen has a few hundred strings.
  std::unordered_map<std::string, float> aspects_;
  std::unordered_map<std::uint32_t, bool> emoji_;
  std::unordered_map<std::string, float> widths_;
  std::unordered_map<std::string, TextLayout> layouts_;
};

}  // namespace engine::backend::web
