// Text handling in the SDL front end that needs no drawing: emoji runs, line breaking, fonts.
#include <gtest/gtest.h>

#include "engine/backend/sdl/fonts.h"
#include "engine/backend/text_layout.h"
#include "engine/backend/text_runs.h"

namespace {

namespace sdl = engine::backend::sdl;
using engine::backend::LayOutText;
using engine::backend::SplitEmojiRuns;
using engine::backend::TextRun;

bool AllEmoji(std::uint32_t) {
  return true;
}

TEST(SdlTextRuns, EmojiSequencesStayWholeAndPlainTextStaysPlain) {
  struct Case {
    const char* text;
    std::vector<TextRun> runs;
  } cases[] = {
      {"Price: $12 🍎", {{"Price: $12 ", false}, {"🍎", true}}},
      {"🍎🧃 ok", {{"🍎🧃", true}, {" ok", false}}},
      // A woman with red hair is three code points joined by U+200D.
      {"a👩‍🦰b", {{"a", false}, {"👩‍🦰", true}, {"b", false}}},
      {"👍🏽!", {{"👍🏽", true}, {"!", false}}},  // skin tone
      {"❤️x", {{"❤️", true}, {"x", false}}},      // U+2764 with U+FE0F
      {"1️⃣2", {{"1️⃣", true}, {"2", false}}},    // keycap
      {"\xff"
       "a",
       {{"\xff"
         "a",
         false}}},  // a broken byte stays text
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SplitEmojiRuns(c.text, AllEmoji), c.runs) << c.text;
  }
  // What the emoji font cannot draw is left to the text font.
  EXPECT_EQ(SplitEmojiRuns("✓ done", [](std::uint32_t c) { return c != 0x2713; }),
            (std::vector<TextRun>{{"✓ done", false}}));
}

TEST(SdlTextLayout, BreaksAtSpacesAndNewlines) {
  // Every byte 10 pixels wide, every emoji run 30.
  auto split = [](std::string_view t) { return SplitEmojiRuns(t, AllEmoji); };
  auto measure = [](const TextRun& r) { return r.emoji ? 30.0f : 10.0f * r.text.size(); };
  auto lines = [&](const char* text, float width) {
    std::vector<std::string> out;
    for (const auto& line : LayOutText(text, width, split, measure).lines) {
      std::string joined;
      for (const auto& placed : line.runs) joined += placed.run.text;
      out.push_back(joined);
    }
    return out;
  };
  using Lines = std::vector<std::string>;
  EXPECT_EQ(lines("one two three", 75), (Lines{"one two", "three"}));
  EXPECT_EQ(lines("one two three", 0), (Lines{"one two three"}));
  EXPECT_EQ(lines("a\n\nb", 500), (Lines{"a", "", "b"}));
  // A word wider than the line is broken between its characters.
  EXPECT_EQ(lines("enormousword x", 30), (Lines{"eno", "rmo", "usw", "ord", "x"}));
  EXPECT_EQ(lines("ab enormousword", 50), (Lines{"ab", "enorm", "ouswo", "rd"}));
  // The emoji counts with its own width, and runs are placed one after the other.
  auto layout = LayOutText("ab 🍎 cd", 60, split, measure);
  ASSERT_EQ(layout.lines.size(), 2u);
  ASSERT_EQ(layout.lines[0].runs.size(), 2u);
  EXPECT_FLOAT_EQ(layout.lines[0].runs[1].x, 30);
  EXPECT_FLOAT_EQ(layout.lines[0].width, 60);
}

TEST(SdlFonts, UnknownFamilyIsReportedAsMissing) {
  EXPECT_FALSE(sdl::FindFont("No Such Family Tinytill").has_value());
  EXPECT_TRUE(sdl::FindFont("No Such Family Tinytill", true).has_value());  // some sans
}

// The library keeps one face per weight and resizes it: whatever size or weight was asked for
// before, a size measures as a face freshly opened at it would.
TEST(SdlFonts, OneFacePerWeightMeasuresEverySizeAsAFreshFace) {
  sdl::FontLibrary library;
  const auto regular = sdl::FindFont("DejaVu Sans");
  const auto bold = sdl::FindFont("DejaVu Sans:bold");
  if (!regular || !bold) GTEST_SKIP() << "DejaVu Sans is not installed";
  const char* text = "Tiny Till $12.00";
  struct Ask {
    int size;
    bool bold;
  };
  // Back and forth, so a size is asked for again after others and after the other weight.
  for (const Ask ask : {Ask{24, false}, Ask{60, false}, Ask{24, true}, Ask{24, false},
                        Ask{13, true}, Ask{60, false}, Ask{57, true}}) {
    const auto& location = ask.bold ? *bold : *regular;
    TTF_Font* fresh = TTF_OpenFontIndex(location.file.c_str(), ask.size, location.index);
    ASSERT_NE(fresh, nullptr);
    const sdl::FontLibrary::Metrics metrics = library.TextMetrics(ask.size, ask.bold);
    TTF_Font* shared = library.Text(ask.size, ask.bold);
    ASSERT_NE(shared, nullptr);
    int freshW = 0, freshH = 0, sharedW = 0, sharedH = 0;
    ASSERT_EQ(TTF_SizeUTF8(fresh, text, &freshW, &freshH), 0);
    ASSERT_EQ(TTF_SizeUTF8(shared, text, &sharedW, &sharedH), 0);
    EXPECT_EQ(sharedW, freshW) << ask.size << (ask.bold ? " bold" : "");
    EXPECT_EQ(sharedH, freshH) << ask.size << (ask.bold ? " bold" : "");
    EXPECT_EQ(metrics.height, TTF_FontHeight(fresh)) << ask.size;
    EXPECT_EQ(metrics.lineSkip, TTF_FontLineSkip(fresh)) << ask.size;
    TTF_CloseFont(fresh);
  }
}

}  // namespace

// A consent text of one 5000-letter word once ran off both sides of the screen. Broken to fit,
// every line is inside the width; emoji sequences and accented letters stay whole.
TEST(SdlTextLayout, AWordWiderThanTheLineIsBrokenToFitNeverInsideACharacter) {
  auto split = [](std::string_view t) {
    return SplitEmojiRuns(t, [](std::uint32_t c) { return c >= 0x1F000; });
  };
  // Every code point 10 pixels wide, but for the parts that join the one before.
  auto measure = [](const TextRun& r) {
    float width = 0;
    for (std::size_t pos = 0; pos < r.text.size();) {
      std::uint32_t c = engine::backend::NextCodePoint(r.text, pos);
      if (c != 0x200D && c != 0x0301 && c != 0xFE0F && !(c >= 0x1F3FB && c <= 0x1F3FF)) width += 10;
    }
    return width;
  };
  auto lines = [&](const std::string& text, float width) {
    std::vector<std::string> out;
    for (const auto& line : LayOutText(text, width, split, measure).lines) {
      std::string joined;
      for (const auto& placed : line.runs) joined += placed.run.text;
      EXPECT_LE(line.width, width) << joined;
      out.push_back(joined);
    }
    return out;
  };
  using Lines = std::vector<std::string>;
  EXPECT_EQ(lines(std::string(5000, 'A'), 300).size(), 167u);
  EXPECT_EQ(lines("🎉🎉🎉🎉🎉", 20), (Lines{"🎉🎉", "🎉🎉", "🎉"}));
  // A family (joined by U+200D), a thumb with its skin tone, an accented letter.
  EXPECT_EQ(lines("👩\u200D👧👍🏽é\u0301x", 20),
            (Lines{"👩\u200D👧", "👍🏽é\u0301", "x"}));
}

// Whether a text shows whole in its box: a word cut between two letters does not, a line of
// Chinese broken between two characters does (it has no spaces to break at), and neither does
// a block of lines taller than the box.
TEST(SdlTextLayout, ATextFitsWhenItsLinesFitAndNoWordIsCut) {
  auto split = [](std::string_view t) {
    return SplitEmojiRuns(t, [](std::uint32_t) { return false; });
  };
  auto measure = [](const TextRun& r) {
    float width = 0;
    for (std::size_t pos = 0; pos < r.text.size();) {
      engine::backend::NextCodePoint(r.text, pos);
      width += 10;
    }
    return width;
  };
  struct Case {
    const char* text;
    float width, height;
    bool brokeWord, fits;
  };
  const Case cases[] = {
      {"one two", 70, 20, false, true},                // one line
      {"one two", 40, 40, false, true},                // two lines, room for both
      {"one two", 40, 20, false, false},               // two lines, room for one
      {"Friandises", 50, 100, true, false},            // a word cut in two
      {"所有关卡都会回到开始", 50, 100, false, true},  // Chinese breaks anywhere
      {"OK 好的好的好的", 40, 100, false, true},       // beside a Chinese character
      {"", 10, 20, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto layout = LayOutText(c.text, c.width, split, measure);
    EXPECT_EQ(layout.brokeWord, c.brokeWord);
    EXPECT_EQ(engine::backend::LayoutFits(layout, 20, 20, c.height), c.fits);
  }
}
