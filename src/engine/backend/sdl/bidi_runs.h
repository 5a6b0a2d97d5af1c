#pragma once
// The desktop's order of a line's runs (engine/backend/visual_runs.h), with the levels of the
// Unicode bidirectional algorithm from FriBidi.
#include <string_view>
#include <vector>

#include "engine/backend/text_runs.h"
#include "engine/backend/visual_runs.h"

namespace engine::backend::sdl {

// `runs` split one line of text (emoji apart); the result holds the same text in runs of one
// script and one direction each, in visual order from left to right. A line of Latin text
// alone comes back as it went in.
std::vector<TextRun> VisualRuns(std::string_view line, std::vector<TextRun> runs);

// FriBidi's levels, for comparing the page's own with.
const BidiSource& FribidiSource();

}  // namespace engine::backend::sdl
