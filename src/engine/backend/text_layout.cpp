#include "engine/backend/text_layout.h"

namespace engine::backend {
namespace {

TextLine PlaceLine(std::string_view text, const SplitRuns& split, const MeasureRun& measure) {
  TextLine line;
  for (auto& run : split(text)) {
    float width = measure(run);
    line.runs.push_back({std::move(run), line.width, width});
    line.width += width;
  }
  return line;
}

}  // namespace

TextLayout LayOutText(std::string_view text, float maxWidth, const SplitRuns& split,
                      const MeasureRun& measure) {
  TextLayout layout;
  std::size_t start = 0;
  while (true) {
    std::size_t end = text.find('\n', start);
    std::string_view paragraph =
        text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (!paragraph.empty() && paragraph.back() == '\r') paragraph.remove_suffix(1);

    // Greedy: add words while the line still fits.
    std::size_t lineStart = 0;
    std::size_t lineEnd = 0;  // end of the text that fits so far
    std::size_t pos = 0;
    while (true) {
      std::size_t space = paragraph.find(' ', pos);
      std::size_t wordEnd = space == std::string_view::npos ? paragraph.size() : space;
      if (maxWidth > 0 && lineEnd > lineStart) {
        TextLine candidate =
            PlaceLine(paragraph.substr(lineStart, wordEnd - lineStart), split, measure);
        if (candidate.width > maxWidth) {
          layout.lines.push_back(
              PlaceLine(paragraph.substr(lineStart, lineEnd - lineStart), split, measure));
          lineStart = pos;
        }
      }
      lineEnd = wordEnd;
      if (space == std::string_view::npos) break;
      pos = space + 1;
    }
    layout.lines.push_back(
        PlaceLine(paragraph.substr(lineStart, lineEnd - lineStart), split, measure));

    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return layout;
}

std::string SizedTextKey(const std::string& text, int pixelSize, bool bold, int width) {
  std::string key = text;
  key += '\x1f';
  key += std::to_string(pixelSize);
  key += bold ? 'b' : 'r';
  if (width) key += std::to_string(width);
  return key;
}

}  // namespace engine::backend
