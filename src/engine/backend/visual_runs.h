#pragma once
// Lays a line's runs out in the order the eye reads them: Arabic from right to left with its
// numbers and Latin words left to right inside it, and each stretch of one script in a run of
// its own, so that it is drawn with a font that has its letters. The window and the page cut
// and turn the runs with this same code; only the bidirectional levels come from each front
// end's own source (FriBidi on the desktop, BidiLevels in the page).
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/backend/text_runs.h"

namespace engine::backend {

struct BidiSource {
  // 1 for a right-to-left letter, 0 for a left-to-right one, -1 for what is no letter.
  std::function<int(std::uint32_t)> letterDirection;
  // The levels of one run's code points in a line of the given level; empty when they
  // cannot be worked out (the run is then kept whole at the line's level).
  std::function<std::vector<int>(const std::vector<std::uint32_t>&, int lineLevel)> levels;
};

// `runs` split one line of text (emoji apart); the result holds the same text in runs of one
// script and one direction each, in visual order from left to right. A line of Latin text
// alone comes back as it went in.
std::vector<TextRun> OrderRuns(std::string_view line, std::vector<TextRun> runs,
                               const BidiSource& bidi);

// The page's source: BidiLevels (engine/backend/bidi_levels.h).
const BidiSource& PortableBidi();

}  // namespace engine::backend
