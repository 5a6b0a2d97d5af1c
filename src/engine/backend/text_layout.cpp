#include "engine/backend/text_layout.h"

#include <cstdint>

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

// Code points that belong to the character before them: a break there would split an emoji
// sequence or an accented letter.
bool JoinsThePrevious(std::uint32_t c) {
  return c == 0x200D || (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0x1F3FB && c <= 0x1F3FF) ||
         (c >= 0x0300 && c <= 0x036F) || c == 0x20E3 || (c >= 0xE0020 && c <= 0xE007F);
}

// Chinese (and the other scripts written without spaces) breaks a line between any two of its
// characters: the CJK blocks, their punctuation and the full-width forms.
bool BreaksFreely(std::uint32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFF00 && c <= 0xFFEF);
}

// Whether a break at `at` in `word` cuts a word in two, rather than falling beside a character
// that may stand at a line's end or start.
bool CutsAWord(std::string_view word, std::size_t at) {
  std::size_t pos = 0;
  std::uint32_t last = 0;
  while (pos < at) last = NextCodePoint(word, pos);
  std::size_t next = at;
  return !BreaksFreely(last) && !BreaksFreely(NextCodePoint(word, next));
}

// Where a word may be broken when it is wider than a whole line: between characters, never
// inside one. Offsets into `word`, after its first character and before its end.
std::vector<std::size_t> BreakPoints(std::string_view word) {
  std::vector<std::size_t> points;
  std::size_t pos = 0;
  std::uint32_t previous = NextCodePoint(word, pos);
  while (pos < word.size()) {
    const std::size_t at = pos;
    const std::uint32_t c = NextCodePoint(word, pos);
    if (!JoinsThePrevious(c) && previous != 0x200D) points.push_back(at);
    previous = c;
  }
  return points;
}

// The longest start of `word` that fits `maxWidth`, as a length; at least one character, so
// that every line takes something.
std::size_t FittingStart(std::string_view word, float maxWidth, const SplitRuns& split,
                         const MeasureRun& measure) {
  const std::vector<std::size_t> points = BreakPoints(word);
  if (points.empty()) return word.size();
  std::size_t low = 0, high = points.size();  // points[low - 1] fits (or none is tried yet)
  while (low < high) {
    const std::size_t mid = (low + high) / 2;
    if (PlaceLine(word.substr(0, points[mid]), split, measure).width <= maxWidth)
      low = mid + 1;
    else
      high = mid;
  }
  return low == 0 ? points[0] : points[low - 1];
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
      // A word wider than a whole line is broken between its characters, so that nothing is
      // drawn past the line's end.
      if (maxWidth > 0 && lineStart == pos) {
        while (true) {
          std::string_view rest = paragraph.substr(lineStart, wordEnd - lineStart);
          if (PlaceLine(rest, split, measure).width <= maxWidth) break;
          const std::size_t cut = FittingStart(rest, maxWidth, split, measure);
          if (cut >= rest.size()) break;
          if (CutsAWord(rest, cut)) layout.brokeWord = true;
          layout.lines.push_back(PlaceLine(rest.substr(0, cut), split, measure));
          lineStart += cut;
        }
      }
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

bool LayoutFits(const TextLayout& layout, float fontHeight, float lineSkip, float boxHeight) {
  if (layout.brokeWord) return false;
  if (layout.lines.empty()) return true;
  return (layout.lines.size() - 1) * lineSkip + fontHeight <= boxHeight;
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
