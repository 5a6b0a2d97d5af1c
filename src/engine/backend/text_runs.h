#pragma once
// Splits UTF-8 text into plain runs and emoji runs. The text font has no colour emoji, so a
// line such as "Price: $12 🍎" is drawn as two runs with two fonts. Shared by the front ends,
// so that the window and the page set emoji apart the same way.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::backend {

// The writing systems the game's languages use beyond the Latin letters of its text font.
enum class Script : std::uint8_t { Latin, Devanagari, Arabic, Han };

struct TextRun {
  std::string text;
  bool emoji = false;
  Script script = Script::Latin;
  bool rightToLeft = false;  // shaped from right to left (Arabic letters and what joins them)
  bool operator==(const TextRun&) const = default;
};

// The script a code point is written in; digits, spaces and signs belong to none (nullopt-like
// Latin with `neutral` set), and take the script of the letters around them.
Script ScriptOf(std::uint32_t codePoint, bool& neutral);

// Decodes one code point at pos and advances pos; a broken byte reads as U+FFFD.
std::uint32_t NextCodePoint(std::string_view text, std::size_t& pos);

// Code points that start an emoji: U+1F000 and up, U+2600-U+27BF and a few symbols the
// emoji font draws in colour (star, watch, hourglass).
bool IsEmojiStart(std::uint32_t codePoint);

// Emoji sequences keep their variation selectors, skin tones and zero-width-joined parts.
// emojiFontHas says whether the emoji font draws a starting code point; those it lacks stay
// in plain runs (the text font may have them, as for the check mark).
std::vector<TextRun> SplitEmojiRuns(std::string_view text,
                                    const std::function<bool(std::uint32_t)>& emojiFontHas);

}  // namespace engine::backend
