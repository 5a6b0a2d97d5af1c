/*
 * Supplies FriBidi's letter directions and embedding levels as one BidiSource, and passes it to
 * OrderRuns, which puts a line's runs in visual order.
 */
#include "engine/backend/sdl/bidi_runs.h"

#include <fribidi.h>

#include "engine/backend/visual_runs.h"

namespace engine::backend::sdl {

namespace {

// Gives 1 for a right-to-left letter and 0 for a left-to-right one. Whatever is not a letter gives
// -1: 'a' is 0, an Arabic letter 1, a space or a digit -1.
int FribidiLetterDirection(std::uint32_t codePoint) {
  const FriBidiCharType t = fribidi_get_bidi_type(codePoint);
  if (!FRIBIDI_IS_LETTER(t)) return -1;
  return FRIBIDI_IS_RTL(t) ? 1 : 0;
}

std::vector<int> FribidiLevels(const std::vector<std::uint32_t>& text, int lineLevel) {
  std::vector<FriBidiChar> chars(text.begin(), text.end());
  std::vector<FriBidiCharType> types(chars.size());
  std::vector<FriBidiLevel> levels(chars.size());
  fribidi_get_bidi_types(chars.data(), static_cast<FriBidiStrIndex>(chars.size()), types.data());
  FriBidiParType direction = lineLevel == 1 ? FRIBIDI_PAR_RTL : FRIBIDI_PAR_LTR;
  // FriBidi reports failure as 0; the caller then gets an empty vector instead of one level per
  // code point.
  if (fribidi_get_par_embedding_levels_ex(types.data(), nullptr,
                                          static_cast<FriBidiStrIndex>(chars.size()), &direction,
                                          levels.data()) == 0)
    return {};
  return std::vector<int>(levels.begin(), levels.end());
}

}  // namespace

const BidiSource& FribidiSource() {
  static const BidiSource source{FribidiLetterDirection, FribidiLevels};
  return source;
}

std::vector<TextRun> VisualRuns(std::string_view line, std::vector<TextRun> runs) {
  return OrderRuns(line, std::move(runs), FribidiSource());
}

}  // namespace engine::backend::sdl
