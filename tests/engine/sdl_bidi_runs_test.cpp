// The order and fonts of a line's runs: Latin text as it was, other scripts in runs of their
// own, Arabic from right to left with its numbers reading left to right inside it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/backend/sdl/bidi_runs.h"

namespace {

using engine::backend::Script;
using engine::backend::TextRun;

std::vector<TextRun> Runs(const std::string& line) {
  return engine::backend::sdl::VisualRuns(line, {TextRun{line}});
}

TEST(VisualRuns, LatinTextIsLeftAsItCame) {
  for (const std::string line : {"Total Cost: $12.00", "12,00 €", "Réservé aux adultes : tapez"}) {
    EXPECT_EQ(Runs(line), std::vector<TextRun>{TextRun{line}}) << line;
  }
}

TEST(VisualRuns, ArabicReadsFromTheRightWithItsNumberLeftToRight) {
  // "Level: 12" in Arabic: the word on the right, the number on its left, unturned.
  const std::vector<TextRun> runs = Runs("المرحلة: 12");
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].text, "12");
  EXPECT_EQ(runs[0].script, Script::Latin);
  EXPECT_FALSE(runs[0].rightToLeft);
  EXPECT_EQ(runs[1].text, "المرحلة: ");
  EXPECT_EQ(runs[1].script, Script::Arabic);
  EXPECT_TRUE(runs[1].rightToLeft);
}

TEST(VisualRuns, EachScriptGetsItsOwnRunInReadingOrder) {
  struct Case {
    std::string line;
    std::vector<std::pair<std::string, Script>> runs;
  };
  const Case cases[] = {
      {"कुल: ₹12.00", {{"कुल: ₹12.00", Script::Devanagari}}},
      {"总计：¥12.00", {{"总计：¥12.00", Script::Han}}},
      {"Tiny Till पसंद", {{"Tiny Till ", Script::Latin}, {"पसंद", Script::Devanagari}}},
  };
  for (const Case& c : cases) {
    const std::vector<TextRun> runs = Runs(c.line);
    ASSERT_EQ(runs.size(), c.runs.size()) << c.line;
    for (std::size_t i = 0; i < runs.size(); ++i) {
      EXPECT_EQ(runs[i].text, c.runs[i].first) << c.line;
      EXPECT_EQ(runs[i].script, c.runs[i].second) << c.line;
    }
  }
}

TEST(VisualRuns, AnEmojiStaysWhereItWasWritten) {
  std::vector<TextRun> in = {TextRun{"مطر من العملات! "}, TextRun{"🪙", true}};
  const std::vector<TextRun> runs =
      engine::backend::sdl::VisualRuns("مطر من العملات! 🪙", in);
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_TRUE(runs[0].emoji) << "at the end of a right-to-left line, so on its left";
  EXPECT_EQ(runs[1].script, Script::Arabic);
}

}  // namespace
