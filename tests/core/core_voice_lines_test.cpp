// What the game says, made by rule: amounts of dollars from the bank's atoms, a key's digits,
// a product with its article, and the one table of lines with its caption keys.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/voice_lines.h"
#include "engine/services/voice.h"

namespace {

using core::Line;
using core::Speech;
using Clips = std::vector<std::string>;

struct AmountCase {
  int amount;
  Clips clips;
  std::string words;
};

TEST(VoiceLines, AmountsAreSaidByOneRule) {
  // From 1 to 99 a single price clip says the whole amount, currency included. Zero and anything
  // from 100 up are put together from atoms: 345 gives 3 and "hundred", then "and" for the
  // remainder 45, split into 40 and 5, then "dollars". At 100 the remainder is 0, so the "and" is
  // left out. A remainder below 20 is one atom, as 10 is in 110.
  const AmountCase cases[] = {
      {0, {"num.0", "word.dollars"}, "zero dollars"},
      {1, {"price.1"}, "one dollar"},
      {7, {"price.7"}, "seven dollars"},
      {12, {"price.12"}, "twelve dollars"},
      {20, {"price.20"}, "twenty dollars"},
      {21, {"price.21"}, "twenty-one dollars"},
      {99, {"price.99"}, "ninety-nine dollars"},
      {100, {"num.1", "num.hundred", "word.dollars"}, "one hundred dollars"},
      {101,
       {"num.1", "num.hundred", "word.and", "num.1", "word.dollars"},
       "one hundred and one dollars"},
      {105,
       {"num.1", "num.hundred", "word.and", "num.5", "word.dollars"},
       "one hundred and five dollars"},
      {110,
       {"num.1", "num.hundred", "word.and", "num.10", "word.dollars"},
       "one hundred and ten dollars"},
      {345,
       {"num.3", "num.hundred", "word.and", "num.40", "num.5", "word.dollars"},
       "three hundred and forty-five dollars"},
      {999,
       {"num.9", "num.hundred", "word.and", "num.90", "num.9", "word.dollars"},
       "nine hundred and ninety-nine dollars"},
  };
  for (const AmountCase& c : cases) {
    SCOPED_TRACE(c.amount);
    // Price and Total say an amount with the same clips and words; the key alone tells them apart.
    const Speech price = core::MakeLine(Line::Price, c.amount);
    EXPECT_EQ(price.key, "Price");
    EXPECT_EQ(price.clips, c.clips);
    EXPECT_EQ(price.words, c.words);
    const Speech total = core::MakeLine(Line::Total, c.amount);
    EXPECT_EQ(total.key, "Total");
    EXPECT_EQ(total.clips, c.clips);
    EXPECT_EQ(total.words, c.words);
  }
  // Beyond what the rule can say: nothing, rather than a wrong number.
  for (int outside : {-1, 1000, 123456}) {
    // The values -1 and 1000 lie just past the two ends of the range, 0 and 999.
    EXPECT_TRUE(core::MakeLine(Line::Price, outside).Empty()) << outside;
    EXPECT_TRUE(core::MakeLine(Line::Price, outside).words.empty()) << outside;
  }
}

TEST(VoiceLines, EveryNumberUpTo999HasItsAtomsAndWords) {
  // Every clip an amount uses is one the bank holds; a word for every atom said.
  const std::set<std::string> tens = {"num.20", "num.30", "num.40", "num.50",
                                      "num.60", "num.70", "num.80", "num.90"};
  // Walks the whole range, both ends included, so the joins at 0, 99 to 100 and each new hundred
  // are covered.
  for (int n = 0; n <= core::kMaxSpokenAmount; ++n) {
    const Speech s = core::AmountSpeech(n);
    ASSERT_FALSE(s.Empty()) << n;
    for (const std::string& clip : s.clips) {
      // The fixed atoms and the round tens are accepted by name; the two checks below deal with
      // the numbered clips.
      bool known = clip == "num.hundred" || clip == "word.and" || clip == "word.dollars" ||
                   tens.count(clip) > 0;
      // The test on known comes before the conversion because std::stoi would throw on
      // "num.hundred". Of the other number atoms those below 20 pass, so a "num.45" would fail: it
      // has to be said as 40 and 5.
      if (clip.starts_with("num.") && !known) known = std::stoi(clip.substr(4)) < 20;
      // A price clip must name the very amount being said. In 345 a "price.45" would fail, as it
      // carries its own "dollars" in the middle of the line.
      if (clip.starts_with("price."))
        known = n >= 1 && n <= 99 && clip == "price." + std::to_string(n);
      EXPECT_TRUE(known) << n << ": " << clip;
    }
    // The singular is for exactly 1; 101 still ends in "dollars". The leading space makes sure a
    // whole word is matched.
    EXPECT_TRUE(s.words.ends_with(n == 1 ? " dollar" : " dollars")) << n << ": " << s.words;
  }
}

TEST(VoiceLines, KeysAreSaidDigitByDigit) {
  EXPECT_EQ(core::MakeLine(Line::Digit, 7).clips, Clips{"num.7"});
  EXPECT_EQ(core::MakeLine(Line::Digit, 7).words, "seven");
  EXPECT_EQ(core::MakeLine(Line::Digit, 0).words, "zero");
  // One key can carry two digits: "00" is said as two zeros, not as one number.
  const Speech doubleZero = core::DigitSpeech("00");
  EXPECT_EQ(doubleZero.key, "Digit");
  EXPECT_EQ(doubleZero.clips, (Clips{"num.0", "num.0"}));
  EXPECT_EQ(doubleZero.words, "zero zero");
  EXPECT_TRUE(core::DigitSpeech(".").Empty());
  // 12 is a number but not a digit, so this line stays empty, though Price can say the same
  // number.
  EXPECT_TRUE(core::MakeLine(Line::Digit, 12).Empty());
}

TEST(VoiceLines, ProductsAreSaidWithTheirArticle) {
  struct Case {
    const char* name;
    const char* clip;
    const char* words;
  };
  // The clip name is the product name in lower case with a space turned into an underscore, so
  // "IceCream" and "Ice Cream" lead to different clips but the same words. The article varies by
  // product: "a", "an" before a vowel, or "some" for milk and grapes.
  const Case cases[] = {
      {"Melon", "item.melon", "a melon"},
      {"Apple", "item.apple", "an apple"},
      {"Egg", "item.egg", "an egg"},
      {"Milk", "item.milk", "some milk"},
      {"Grapes", "item.grapes", "some grapes"},
      {"IceCream", "item.icecream", "an ice cream"},
      {"Teddy", "item.teddy", "a teddy"},
      {"Ice Cream", "item.ice_cream", "an ice cream"},
  };
  for (const Case& c : cases) {
    const Speech s = core::ItemSpeech(c.name);
    EXPECT_EQ(s.key, "WantedItem");
    EXPECT_EQ(s.clips, Clips{c.clip}) << c.name;
    EXPECT_EQ(s.words, c.words) << c.name;
  }
  EXPECT_TRUE(core::ItemSpeech("").Empty());
}

TEST(VoiceLines, TheTableHoldsEveryLineOnceInOrder) {
  std::set<std::string> keys;
  for (int i = 0; i < static_cast<int>(std::size(core::kLines)); ++i) {
    const core::LineRule& rule = core::kLines[i];
    SCOPED_TRACE(rule.key);
    // The position in the table must equal the enum value, so a new line has to be inserted at the
    // same place in both.
    EXPECT_EQ(static_cast<int>(rule.line), i) << "RuleOf reads the table by the line's number";
    EXPECT_TRUE(keys.insert(rule.key).second) << "a caption key means one line";
    // Fixed rules can be compared whole, because MakeLine needs no number for them and must hand
    // back the table's own clip and words.
    if (rule.made == core::Made::Fixed) {
      const Speech s = core::MakeLine(rule.line);
      EXPECT_EQ(s.key, rule.key);
      EXPECT_EQ(s.clips, Clips{rule.clip});
      EXPECT_EQ(s.words, rule.words);
    }
  }
  // TimesUp counts as the last line: its number plus one is the number of keys expected. A line
  // added after it in the enum needs this check moved on.
  EXPECT_EQ(keys.size(), static_cast<std::size_t>(Line::TimesUp) + 1);
  EXPECT_EQ(core::MakeLine(Line::PromptBag).clips, Clips{"prompt.bag"});
  EXPECT_EQ(core::MakeLine(Line::PromptBag).key, "Prompt.Bag");
  EXPECT_EQ(core::MakeLine(Line::TimesUp).clips, Clips{"end.time_up"});
}

TEST(VoiceLines, PraiseTakesItsVariantsInTurn) {
  const std::string words[] = {"Yes!", "Well done!", "Great job!"};
  // Two full rounds, to see the variants start over. Counting begins at 1: with three variants, n
  // = 4 gives (4 - 1) % 3 = 0, which is "praise.1" and "Yes!" again.
  for (int n = 1; n <= 2 * core::kPraiseVariants; ++n) {
    const int variant = (n - 1) % core::kPraiseVariants;
    const Speech s = core::MakeLine(Line::Praise, n);
    EXPECT_EQ(s.key, "Praise");
    EXPECT_EQ(s.clips, Clips{"praise." + std::to_string(variant + 1)}) << n;
    EXPECT_EQ(s.words, words[variant]) << n;
  }
}

TEST(VoiceLines, SayLineLeavesACaptionAndNothingForAnEmptyLine) {
  engine::Voice voice;
  core::SayLine(voice, Line::Price, 45);
  core::SayLine(voice, Line::Price, 5000);  // nothing to say
  // Two lines were asked for but one caption is left: 5000 is above 999, so its speech is empty
  // and adds none, and the last caption is still that of 45.
  ASSERT_EQ(voice.Captions().size(), 1u);
  EXPECT_EQ(voice.Captions().back().key, "Price");
  EXPECT_EQ(voice.Captions().back().words, "forty-five dollars");
}

}  // namespace
