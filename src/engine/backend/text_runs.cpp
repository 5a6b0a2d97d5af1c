#include "engine/backend/text_runs.h"

namespace engine::backend {

Script ScriptOf(std::uint32_t c, bool& neutral) {
  neutral = false;
  if (c >= 0x0900 && c <= 0x097F) return Script::Devanagari;
  if (c >= 0xA8E0 && c <= 0xA8FF) return Script::Devanagari;
  if ((c >= 0x0600 && c <= 0x06FF) || (c >= 0x0750 && c <= 0x077F) ||
      (c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF)) {
    return Script::Arabic;
  }
  if ((c >= 0x3000 && c <= 0x303F) || (c >= 0x3400 && c <= 0x4DBF) ||
      (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xFF00 && c <= 0xFFEF)) {
    return Script::Han;
  }
  // Letters of the Latin font; everything else that is not a letter of a script above (digits,
  // spaces, signs, the marks that set direction) sides with its neighbours.
  const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= 0xC0 && c <= 0x24F);
  neutral = !letter;
  return Script::Latin;
}
namespace {

constexpr std::uint32_t kReplacement = 0xFFFD;
constexpr std::uint32_t kZeroWidthJoiner = 0x200D;
constexpr std::uint32_t kKeycap = 0x20E3;

bool IsVariationSelector(std::uint32_t c) {
  return c == 0xFE0F || c == 0xFE0E;
}
bool IsTag(std::uint32_t c) {
  return c >= 0xE0020 && c <= 0xE007F;
}
bool IsKeycapBase(std::uint32_t c) {
  return (c >= '0' && c <= '9') || c == '#' || c == '*';
}

// Length in bytes of the emoji sequence starting at pos (whose first code point is already
// known to start one).
std::size_t SequenceEnd(std::string_view text, std::size_t pos) {
  NextCodePoint(text, pos);
  while (pos < text.size()) {
    std::size_t next = pos;
    std::uint32_t c = NextCodePoint(text, next);
    if (IsVariationSelector(c) || c == kKeycap || IsTag(c) || (c >= 0x1F3FB && c <= 0x1F3FF)) {
      pos = next;
    } else if (c == kZeroWidthJoiner) {
      pos = next;
      if (pos < text.size()) NextCodePoint(text, pos);  // the joined part
    } else {
      break;
    }
  }
  return pos;
}

}  // namespace

std::uint32_t NextCodePoint(std::string_view text, std::size_t& pos) {
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  unsigned char lead = byte(pos);
  int extra = 0;
  std::uint32_t c = 0;
  if (lead < 0x80) {
    ++pos;
    return lead;
  } else if ((lead & 0xE0) == 0xC0) {
    extra = 1;
    c = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2;
    c = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3;
    c = lead & 0x07;
  } else {
    ++pos;
    return kReplacement;
  }
  if (pos + extra >= text.size()) {
    ++pos;
    return kReplacement;
  }
  for (int i = 1; i <= extra; ++i) {
    if ((byte(pos + i) & 0xC0) != 0x80) {
      ++pos;
      return kReplacement;
    }
    c = (c << 6) | (byte(pos + i) & 0x3F);
  }
  pos += extra + 1;
  return c;
}

bool IsEmojiStart(std::uint32_t c) {
  if (c >= 0x1F000) return c <= 0x1FAFF;
  if (c >= 0x2600 && c <= 0x27BF) return true;
  switch (c) {
    case 0x231A:
    case 0x231B:
    case 0x23F0:
    case 0x23F3:
    case 0x2B50:
    case 0x2B55:
    case 0x2B1B:
    case 0x2B1C:
    case 0x2B06:
    case 0x2B07:
    case 0x2B05:
    case 0x27A1:
      return true;
    default:
      return false;
  }
}

std::vector<TextRun> SplitEmojiRuns(std::string_view text,
                                    const std::function<bool(std::uint32_t)>& emojiFontHas) {
  std::vector<TextRun> runs;
  auto append = [&](std::string_view piece, bool emoji) {
    if (piece.empty()) return;
    if (runs.empty() || runs.back().emoji != emoji) runs.push_back({std::string(), emoji});
    runs.back().text.append(piece);
  };
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t next = pos;
    std::uint32_t c = NextCodePoint(text, next);
    bool keycap = false;
    if (IsKeycapBase(c)) {
      std::size_t after = next;
      std::uint32_t n = after < text.size() ? NextCodePoint(text, after) : 0;
      if (IsVariationSelector(n)) n = after < text.size() ? NextCodePoint(text, after) : 0;
      keycap = n == kKeycap;
    }
    if ((keycap || IsEmojiStart(c)) && emojiFontHas(c)) {
      std::size_t end = SequenceEnd(text, pos);
      append(text.substr(pos, end - pos), true);
      pos = end;
    } else {
      append(text.substr(pos, next - pos), false);
      pos = next;
    }
  }
  return runs;
}

}  // namespace engine::backend
