#pragma once
// Breaks a text into lines that fit a width, at spaces and at '\n', and places its plain and
// emoji runs along each line. Works in output pixels; knows nothing of fonts beyond the two
// functions it is given.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/backend/text_runs.h"

namespace engine::backend {

struct PlacedRun {
  TextRun run;
  float x = 0;  // from the start of the line
  float width = 0;
};

struct TextLine {
  std::vector<PlacedRun> runs;
  float width = 0;
};

struct TextLayout {
  std::vector<TextLine> lines;
  // A word was broken between two of its letters to fit the width (a break beside a Chinese
  // character is no broken word: Chinese lines break between any two characters).
  bool brokeWord = false;
};

using SplitRuns = std::function<std::vector<TextRun>(std::string_view)>;
using MeasureRun = std::function<float(const TextRun&)>;

// maxWidth <= 0 breaks only at '\n'. A word longer than the width is broken between its
// characters (never inside an emoji sequence) so that every line fits.
TextLayout LayOutText(std::string_view text, float maxWidth, const SplitRuns& split,
                      const MeasureRun& measure);

// Whether a laid-out text shows whole in a box `boxHeight` high: all of its lines fit, and no
// word had to be broken. A text that does not is drawn smaller (down to kLeastFitPixels).
bool LayoutFits(const TextLayout& layout, float fontHeight, float lineSkip, float boxHeight);

// The cache key of a text drawn at a pixel size and weight (and, for a laid-out block, its
// width): the same string in both front ends' caches of measured and rendered text.
std::string SizedTextKey(const std::string& text, int pixelSize, bool bold, int width = 0);

}  // namespace engine::backend
