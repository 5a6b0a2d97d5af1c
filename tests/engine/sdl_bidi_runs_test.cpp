// The order and fonts of a line's runs: Latin text as it was, other scripts in runs of their
// own, Arabic from right to left with its numbers reading left to right inside it.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/backend/bidi_levels.h"
#include "engine/backend/sdl/bidi_runs.h"
#include "engine/backend/visual_runs.h"
#include "engine/services/resources.h"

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

// The page orders its lines without FriBidi; every right-to-left text the game writes must come
// out as the window draws it, or the two pictures of one screen differ.
std::vector<std::string> ArabicTexts() {
  std::vector<std::string> texts = {
      // Money as the Arabic catalogue and the till write it, numbers and signs in between.
      "\u200f12.00 ج.م.\u200f",
      "المجموع: \u200f1,234.00 ج.م.\u200f",
      "المرحلة 3 من 10",
      "(12) مرحلة",
      "مرحلة (Tiny Till) 5",
      "اكتب 7 + 5 = 12",
      "Tiny Till: المتجر",
      "50% خصم!",
      "السعر: $12.00 أو 12,00 €",
      "١٢٣ و 456",
      "[مرحبا] [hello]",
      "a (ب) c",
      "ب (a) 3",
      "  مسافة في الآخر  ",
      "كلمة\tبعد",
      "क़ीमत: ₹12.00 مرحبا"};
  std::ifstream po(engine::Resources::FindDataDir() + "/lang/ar.po");
  for (std::string line; std::getline(po, line);) {
    if (line.rfind("msgstr \"", 0) != 0 || line.size() < 10) continue;
    std::string text = line.substr(8, line.size() - 9);
    for (std::size_t at; (at = text.find("\\n")) != std::string::npos;) text.replace(at, 2, " ");
    texts.push_back(text);
  }
  return texts;
}

TEST(VisualRuns, ThePagesOwnLevelsOrderEveryArabicTextAsFribidiDoes) {
  const std::vector<std::string> texts = ArabicTexts();
  ASSERT_GT(texts.size(), 30u) << "data/lang/ar.po was not read";
  for (const std::string& text : texts) {
    // Emoji are set apart first, as both front ends do: the levels are asked for the rest.
    const std::vector<TextRun> split = engine::backend::SplitEmojiRuns(
        text, [](std::uint32_t c) { return engine::backend::IsEmojiStart(c); });
    for (const TextRun& run : split) {
      if (run.emoji) continue;
      std::vector<std::uint32_t> chars;
      for (std::size_t pos = 0; pos < run.text.size();)
        chars.push_back(engine::backend::NextCodePoint(run.text, pos));
      for (int level : {0, 1}) {
        EXPECT_EQ(engine::backend::BidiLevels(chars, level),
                  engine::backend::sdl::FribidiSource().levels(chars, level))
            << run.text << " in a line of level " << level;
      }
    }
    EXPECT_EQ(engine::backend::OrderRuns(text, split, engine::backend::PortableBidi()),
              engine::backend::sdl::VisualRuns(text, split))
        << text;
  }
}

}  // namespace
