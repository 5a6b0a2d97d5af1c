#include "engine/backend/bidi_levels.h"

#include <algorithm>
#include <cstddef>

namespace engine::backend {

namespace {

enum class Bidi : std::uint8_t { L, R, AL, EN, ES, ET, AN, CS, NSM, BN, B, S, WS, ON };

bool In(std::uint32_t c, std::uint32_t first, std::uint32_t last) {
  return c >= first && c <= last;
}

// The bidi class of the characters the game writes; letters not named here are L.
Bidi TypeOf(std::uint32_t c) {
  if (In(c, '0', '9') || c == 0xB2 || c == 0xB3 || c == 0xB9 || In(c, 0x6F0, 0x6F9) ||
      In(c, 0x2070, 0x2079) || In(c, 0xFF10, 0xFF19))
    return Bidi::EN;
  if (c == '+' || c == '-' || c == 0x2212 || In(c, 0x207A, 0x207B) || c == 0xFF0B || c == 0xFF0D)
    return Bidi::ES;
  if (c == '#' || c == '$' || c == '%' || In(c, 0xA2, 0xA5) || c == 0xB0 || c == 0xB1 ||
      In(c, 0x609, 0x60A) || c == 0x66A || In(c, 0x2030, 0x2034) || In(c, 0x20A0, 0x20CF) ||
      In(c, 0xFF03, 0xFF05) || In(c, 0xFFE0, 0xFFE1) || In(c, 0xFFE5, 0xFFE6))
    return Bidi::ET;
  if (c == ',' || c == '.' || c == '/' || c == ':' || c == 0xA0 || c == 0x60C || c == 0x202F ||
      c == 0x2044 || c == 0xFF0C || In(c, 0xFF0E, 0xFF0F) || c == 0xFF1A)
    return Bidi::CS;
  if (c == ' ' || c == 0x0C || In(c, 0x2000, 0x200A) || c == 0x2028 || c == 0x205F || c == 0x3000)
    return Bidi::WS;
  if (c == '\t' || c == 0x0B || c == 0x1F) return Bidi::S;
  if (c == '\n' || c == '\r' || In(c, 0x1C, 0x1E) || c == 0x85 || c == 0x2029) return Bidi::B;
  if (c < 0x20 || In(c, 0x7F, 0x9F) || c == 0xAD || In(c, 0x200B, 0x200D) ||
      In(c, 0x202A, 0x202E) || In(c, 0x2060, 0x2069) || c == 0xFEFF)
    return Bidi::BN;
  if (c == 0x200E) return Bidi::L;
  if (c == 0x200F || In(c, 0x590, 0x5FF) || In(c, 0x7C0, 0x85F) || In(c, 0xFB1D, 0xFB4F))
    return Bidi::R;
  if (In(c, 0x300, 0x36F) || In(c, 0xFE00, 0xFE0F) || In(c, 0x610, 0x61A) || In(c, 0x64B, 0x65F) ||
      c == 0x670 || In(c, 0x6D6, 0x6DC) || In(c, 0x6DF, 0x6E4) || In(c, 0x6E7, 0x6E8) ||
      In(c, 0x6EA, 0x6ED) || In(c, 0x900, 0x902) || c == 0x93A || c == 0x93C ||
      In(c, 0x941, 0x948) || c == 0x94D || In(c, 0x951, 0x957) || In(c, 0x962, 0x963) ||
      c == 0x20E3)
    return Bidi::NSM;
  if (In(c, 0x600, 0x605) || In(c, 0x660, 0x669) || In(c, 0x66B, 0x66C) || c == 0x6DD)
    return Bidi::AN;
  if (In(c, 0x600, 0x7BF) || In(c, 0x860, 0x8FF) || In(c, 0xFB50, 0xFDFF) || In(c, 0xFE70, 0xFEFE))
    return Bidi::AL;
  if (In(c, 0x21, 0x2F) || In(c, 0x3A, 0x40) || In(c, 0x5B, 0x60) || In(c, 0x7B, 0x7E) ||
      c == 0xA1 || In(c, 0xA6, 0xA9) || In(c, 0xAB, 0xAC) || In(c, 0xAE, 0xAF) || c == 0xB4 ||
      In(c, 0xB6, 0xB8) || In(c, 0xBB, 0xBF) || c == 0xD7 || c == 0xF7 || In(c, 0x2010, 0x2027) ||
      In(c, 0x2035, 0x205E) || In(c, 0x2100, 0x2101) || In(c, 0x2190, 0x2BFF) ||
      In(c, 0x3001, 0x3004) || In(c, 0x3008, 0x3020) || In(c, 0xFE10, 0xFE19) ||
      In(c, 0xFE30, 0xFE4F) || In(c, 0xFF01, 0xFF02) || In(c, 0xFF06, 0xFF0A) ||
      In(c, 0xFF1B, 0xFF20) || In(c, 0xFF3B, 0xFF40) || In(c, 0xFF5B, 0xFF65) || c == 0xFFFD ||
      c >= 0x1F000)
    return Bidi::ON;
  return Bidi::L;
}

bool Neutral(Bidi t) {
  return t == Bidi::B || t == Bidi::S || t == Bidi::WS || t == Bidi::ON;
}

// L, or R for R and the numbers (which count as R among neutrals); ON for anything else.
Bidi Strong(Bidi t) {
  if (t == Bidi::L) return Bidi::L;
  if (t == Bidi::R || t == Bidi::AL || t == Bidi::EN || t == Bidi::AN) return Bidi::R;
  return Bidi::ON;
}

}  // namespace

int LetterDirection(std::uint32_t codePoint) {
  const Bidi t = TypeOf(codePoint);
  if (t == Bidi::L) return 0;
  if (t == Bidi::R || t == Bidi::AL) return 1;
  return -1;
}

std::vector<int> BidiLevels(const std::vector<std::uint32_t>& text, int paragraphLevel) {
  const std::size_t n = text.size();
  const Bidi outside = paragraphLevel % 2 ? Bidi::R : Bidi::L;  // sos and eos
  std::vector<Bidi> original(n), t(n);
  for (std::size_t i = 0; i < n; ++i) original[i] = t[i] = TypeOf(text[i]);
  // The resolution below runs on the characters that are not boundary-neutral (X9).
  std::vector<std::size_t> at;
  for (std::size_t i = 0; i < n; ++i)
    if (t[i] != Bidi::BN) at.push_back(i);
  const std::size_t m = at.size();
  auto T = [&](std::size_t k) -> Bidi& { return t[at[k]]; };

  // W1: a mark takes the type before it.
  for (std::size_t k = 0; k < m; ++k)
    if (T(k) == Bidi::NSM) T(k) = k == 0 ? outside : T(k - 1);
  // W2, W3: European digits after Arabic letters are Arabic numbers; AL is R.
  Bidi lastStrong = outside;
  for (std::size_t k = 0; k < m; ++k) {
    if (T(k) == Bidi::L || T(k) == Bidi::R || T(k) == Bidi::AL) lastStrong = T(k);
    if (T(k) == Bidi::EN && lastStrong == Bidi::AL) T(k) = Bidi::AN;
  }
  for (std::size_t k = 0; k < m; ++k)
    if (T(k) == Bidi::AL) T(k) = Bidi::R;
  // W4: one separator between two numbers of a kind joins them.
  for (std::size_t k = 1; k + 1 < m; ++k) {
    const Bidi before = T(k - 1), after = T(k + 1);
    if (T(k) == Bidi::ES && before == Bidi::EN && after == Bidi::EN) T(k) = Bidi::EN;
    if (T(k) == Bidi::CS && before == after && (before == Bidi::EN || before == Bidi::AN))
      T(k) = before;
  }
  // W5: currency and percent signs beside European digits are digits.
  for (std::size_t k = 0; k < m;) {
    if (T(k) != Bidi::ET) {
      ++k;
      continue;
    }
    std::size_t end = k;
    while (end < m && T(end) == Bidi::ET) ++end;
    const bool digits = (k > 0 && T(k - 1) == Bidi::EN) || (end < m && T(end) == Bidi::EN);
    if (digits)
      for (std::size_t j = k; j < end; ++j) T(j) = Bidi::EN;
    k = end;
  }
  // W6: the separators and signs left are neutral.
  for (std::size_t k = 0; k < m; ++k)
    if (T(k) == Bidi::ES || T(k) == Bidi::ET || T(k) == Bidi::CS) T(k) = Bidi::ON;
  // W7: European digits after Latin letters are Latin.
  lastStrong = outside;
  for (std::size_t k = 0; k < m; ++k) {
    if (T(k) == Bidi::L || T(k) == Bidi::R) lastStrong = T(k);
    if (T(k) == Bidi::EN && lastStrong == Bidi::L) T(k) = Bidi::L;
  }

  // N1, N2: a stretch of neutrals between two of one direction takes it; else the
  // paragraph's.
  for (std::size_t k = 0; k < m;) {
    if (!Neutral(T(k))) {
      ++k;
      continue;
    }
    std::size_t end = k;
    while (end < m && Neutral(T(end))) ++end;
    const Bidi before = k == 0 ? outside : Strong(T(k - 1));
    const Bidi after = end == m ? outside : Strong(T(end));
    const Bidi chosen = before == after && before != Bidi::ON ? before : outside;
    for (std::size_t j = k; j < end; ++j) T(j) = chosen;
    k = end;
  }

  // I1, I2.
  std::vector<int> levels(n, paragraphLevel);
  for (std::size_t k = 0; k < m; ++k) {
    const Bidi type = T(k);
    int level = paragraphLevel;
    if (paragraphLevel % 2 == 0) {
      if (type == Bidi::R) level += 1;
      if (type == Bidi::AN || type == Bidi::EN) level += 2;
    } else if (type == Bidi::L || type == Bidi::EN || type == Bidi::AN) {
      level += 1;
    }
    levels[at[k]] = level;
  }
  // What X9 set aside stands at the level before it.
  for (std::size_t i = 0; i < n; ++i)
    if (original[i] == Bidi::BN) levels[i] = i == 0 ? paragraphLevel : levels[i - 1];
  // L1: separators, and the spaces before them or at the end, at the paragraph's level.
  bool trailing = true;
  for (std::size_t i = n; i-- > 0;) {
    const Bidi o = original[i];
    if (o == Bidi::S || o == Bidi::B) {
      levels[i] = paragraphLevel;
      trailing = true;
    } else if (o == Bidi::WS || o == Bidi::BN) {
      if (trailing) levels[i] = paragraphLevel;
    } else {
      trailing = false;
    }
  }
  return levels;
}

}  // namespace engine::backend
