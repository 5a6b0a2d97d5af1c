#include "engine/backend/visual_runs.h"

#include <algorithm>

#include "engine/backend/bidi_levels.h"

namespace engine::backend {

namespace {

struct Piece {
  std::uint32_t codePoint;
  std::size_t begin, end;  // bytes of the line
};

bool NeedsMore(std::string_view line) {
  // Every code point below U+0590 is written left to right in the text font.
  for (unsigned char c : line)
    if (c >= 0xD6) return true;  // the lead byte of U+0590 and above
  return false;
}

}  // namespace

const BidiSource& PortableBidi() {
  static const BidiSource source{LetterDirection, BidiLevels};
  return source;
}

std::vector<TextRun> OrderRuns(std::string_view line, std::vector<TextRun> runs,
                               const BidiSource& bidi) {
  if (!NeedsMore(line)) return runs;
  std::vector<TextRun> pieces;
  struct Leveled {
    TextRun run;
    int level;
  };
  std::vector<Leveled> cut;
  // The line's own direction: from its first letter that has one.
  int lineLevel = 0;
  for (const TextRun& r : runs) {
    if (r.emoji) continue;
    int direction = -1;
    for (std::size_t pos = 0; pos < r.text.size() && direction < 0;)
      direction = bidi.letterDirection(NextCodePoint(r.text, pos));
    if (direction >= 0) {
      lineLevel = direction;
      break;
    }
  }
  for (TextRun& run : runs) {
    std::vector<Piece> points;
    for (std::size_t pos = 0; pos < run.text.size();) {
      const std::size_t begin = pos;
      const std::uint32_t c = NextCodePoint(run.text, pos);
      points.push_back({c, begin, pos});
    }
    if (points.empty()) continue;
    if (run.emoji) {
      cut.push_back({run, -1});  // its level is settled below, from its neighbours
      continue;
    }
    std::vector<std::uint32_t> chars;
    for (const Piece& p : points) chars.push_back(p.codePoint);
    const std::vector<int> levels = bidi.levels(chars, lineLevel);
    if (levels.size() != chars.size()) {
      cut.push_back({run, lineLevel});
      continue;
    }
    // Cut where the level changes, or where the letters change script.
    std::size_t start = 0;
    int level = levels[0];
    bool haveScript = false;
    Script script = Script::Latin;
    auto close = [&](std::size_t endPoint) {
      TextRun piece;
      piece.text =
          run.text.substr(points[start].begin, points[endPoint - 1].end - points[start].begin);
      piece.script = haveScript ? script : Script::Latin;
      piece.rightToLeft = piece.script == Script::Arabic;
      cut.push_back({std::move(piece), level});
    };
    for (std::size_t i = 0; i < points.size(); ++i) {
      bool neutral = false;
      const Script s = ScriptOf(points[i].codePoint, neutral);
      const bool scriptChange = !neutral && haveScript && s != script;
      if (i > start && (levels[i] != level || scriptChange)) {
        close(i);
        start = i;
        level = levels[i];
        haveScript = false;
      }
      if (!neutral && !haveScript) {
        script = s;
        haveScript = true;
      }
    }
    close(points.size());
  }
  // An emoji takes the lower level of its neighbours (the line's own at either end), so it
  // stays where it was written.
  for (std::size_t i = 0; i < cut.size(); ++i) {
    if (cut[i].level >= 0) continue;
    int before = i > 0 ? cut[i - 1].level : lineLevel, after = lineLevel;
    for (std::size_t j = i + 1; j < cut.size(); ++j)
      if (cut[j].level >= 0) {
        after = cut[j].level;
        break;
      }
    cut[i].level = std::max(lineLevel, std::min(before, after));
  }
  // From the highest level down to the lowest odd one, every stretch at that level or above
  // turns round.
  int highest = 0, lowestOdd = 1 << 30;
  for (const Leveled& l : cut) {
    highest = std::max(highest, l.level);
    if (l.level % 2 == 1) lowestOdd = std::min(lowestOdd, l.level);
  }
  for (int level = highest; level >= lowestOdd && level > 0; --level) {
    for (std::size_t i = 0; i < cut.size();) {
      if (cut[i].level < level) {
        ++i;
        continue;
      }
      std::size_t j = i;
      while (j < cut.size() && cut[j].level >= level) ++j;
      std::reverse(cut.begin() + static_cast<long>(i), cut.begin() + static_cast<long>(j));
      i = j;
    }
  }
  for (Leveled& l : cut) pieces.push_back(std::move(l.run));
  return pieces;
}

}  // namespace engine::backend
