#pragma once
// The Unicode bidirectional algorithm, as far as the game's texts need it: one paragraph, no
// explicit embeddings or isolates (those marks count as nothing), the weak and neutral types
// and the reset of trailing spaces. Brackets are not paired, as the desktop asks FriBidi for
// none. The page has no FriBidi, so it orders its
// lines with this; the desktop's lines are ordered by FriBidi, and a test holds the two to the
// same levels on every text of the right-to-left languages.
#include <cstdint>
#include <vector>

namespace engine::backend {

// The direction a letter sets: 1 right to left, 0 left to right, -1 for what is no letter
// (digits, spaces, signs, marks).
int LetterDirection(std::uint32_t codePoint);

// The embedding level of each code point of one paragraph whose own level is
// `paragraphLevel` (0 left to right, 1 right to left).
std::vector<int> BidiLevels(const std::vector<std::uint32_t>& text, int paragraphLevel);

}  // namespace engine::backend
