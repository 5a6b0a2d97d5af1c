#pragma once
// Lays a line's runs out in the order the eye reads them: Arabic from right to left with its
// numbers and Latin words left to right inside it (the Unicode bidirectional algorithm, by
// FriBidi), and each stretch of one script in a run of its own, so that it is drawn with a font
// that has its letters.
#include <string_view>
#include <vector>

#include "engine/backend/text_runs.h"

namespace engine::backend::sdl {

// `runs` split one line of text (emoji apart); the result holds the same text in runs of one
// script and one direction each, in visual order from left to right. A line of Latin text
// alone comes back as it went in.
std::vector<TextRun> VisualRuns(std::string_view line, std::vector<TextRun> runs);

}  // namespace engine::backend::sdl
