// The lines the game says and the bank's clips are written in two places: the table of lines
// (core/voice_lines.h) and data/voice/en/clips.tsv, which the bank is made from. Every clip a
// line can ask for must be in the bank, saying the words the caption shows.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "core/voice_lines.h"
#include "engine/services/resources.h"
#include "engine/services/voice_words.h"
#include "scene/product_list.h"

namespace {

// Checks every speech the game can build against the clip lists on disk. English goes through a
// plain map of clip to words, and ExpectInBank compares each speech with it. The other languages
// are loaded into engine::VoiceWords, which is also handed to the speech makers, so ExpectAllClips
// can compare the caption with the joined words of its clips. A last test pins chosen captions to
// literal text, since the comparison with joined words alone would accept a wrong word in a list.
// The tests share no state, as each reads its lists again.
std::map<std::string, std::string> ReadClips() {
  std::map<std::string, std::string> clips;
  std::ifstream in(std::filesystem::path(engine::Resources::FindDataDir()) / "voice/en/clips.tsv");
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    const auto tab = line.find('\t');
    // The first tab splits the line, so later tabs stay in the words. A line without a tab is
    // dropped, and a repeated clip keeps its last words.
    if (tab != std::string::npos) clips[line.substr(0, tab)] = line.substr(tab + 1);
  }
  return clips;
}

// A one-clip speech's words are the clip's own; a longer one's clips must all be there.
void ExpectInBank(const std::map<std::string, std::string>& bank, const core::Speech& speech,
                  const std::string& what) {
  // A fatal failure leaves only this helper, so the caller's loop still goes on to the next
  // speech.
  ASSERT_FALSE(speech.Empty()) << what;
  for (const std::string& clip : speech.clips)
    EXPECT_EQ(bank.count(clip), 1u) << what << ": " << clip;
  // The count guards the lookup: at() would throw for a clip already reported as absent above.
  if (speech.clips.size() == 1 && bank.count(speech.clips[0])) {
    EXPECT_EQ(bank.at(speech.clips[0]), speech.words) << what;
  }
}

TEST(VoiceBankClips, EveryLineTheGameSaysIsInTheBankWithItsWords) {
  const auto bank = ReadClips();
  // A list that could not be opened reads as an empty map, so the test stops here instead of
  // failing once per clip.
  ASSERT_GT(bank.size(), 100u);
  for (int amount = 0; amount <= core::kMaxSpokenAmount; ++amount)
    ExpectInBank(bank, core::AmountSpeech(amount), "amount " + std::to_string(amount));
  for (int digit = 0; digit <= 9; ++digit)
    ExpectInBank(bank, core::DigitSpeech(std::to_string(digit)), "digit " + std::to_string(digit));
  for (const core::LineRule& rule : core::kLines) {
    if (rule.made == core::Made::Fixed) ExpectInBank(bank, core::MakeLine(rule.line), rule.key);
  }
  // Variants count from 1, so the last one is included.
  for (int variant = 1; variant <= core::kPraiseVariants; ++variant)
    ExpectInBank(bank, core::MakeLine(core::Line::Praise, variant), "praise");
  for (const scene::Product& product : scene::kProducts)
    ExpectInBank(bank, core::ItemSpeech(product.name), product.name);
}

// Every other language's list holds every clip a line asks for, and its words make the
// captions: the money's word and the number's form as a child hears them at home.
engine::VoiceWords ReadWords(const std::string& language) {
  std::ifstream in(std::filesystem::path(engine::Resources::FindDataDir()) /
                   ("voice/" + language + "/clips.tsv"));
  // Stream-buffer iterators keep tabs and newlines, which formatted reading would skip. The braces
  // matter: with parentheses this line would declare a function.
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  engine::VoiceWords words;
  std::string error;
  // ASSERT cannot be used in a function that returns a value, so after a failed load the caller
  // still gets the words object.
  EXPECT_TRUE(words.Load(text, &error)) << language << ": " << error;
  return words;
}

void ExpectAllClips(const engine::VoiceWords& words, const core::Speech& speech,
                    const std::string& what) {
  ASSERT_FALSE(speech.Empty()) << what;
  for (const std::string& clip : speech.clips) EXPECT_TRUE(words.Has(clip)) << what << ": " << clip;
  // Unlike the English check, this covers speeches of any number of clips.
  EXPECT_EQ(speech.words, words.Join(speech.clips)) << what;
}

const char* const kOtherLanguages[] = {"es", "pt-BR", "fr", "hi", "ar", "zh-CN"};

TEST(VoiceBankClips, EveryOtherLanguageHasEveryClipOfEveryLine) {
  // Copying into a std::string lets the labels below be built with +, which two C strings do not
  // allow.
  for (const std::string language : kOtherLanguages) {
    const engine::VoiceWords words = ReadWords(language);
    for (int amount = 0; amount <= core::kMaxSpokenAmount; ++amount)
      ExpectAllClips(words, core::AmountSpeech(amount, &words),
                     language + " amount " + std::to_string(amount));
    for (const core::LineRule& rule : core::kLines) {
      // The 0 only fills the second argument so that the word list can be passed third.
      if (rule.made == core::Made::Fixed)
        ExpectAllClips(words, core::MakeLine(rule.line, 0, &words), language + " " + rule.key);
    }
    for (int variant = 1; variant <= core::kPraiseVariants; ++variant)
      ExpectAllClips(words, core::MakeLine(core::Line::Praise, variant, &words),
                     language + " praise");
    for (int digit = 0; digit <= 9; ++digit)
      ExpectAllClips(words, core::DigitSpeech(std::to_string(digit), &words),
                     language + " digit " + std::to_string(digit));
    for (const scene::Product& product : scene::kProducts)
      ExpectAllClips(words, core::ItemSpeech(product.name, &words), language + " " + product.name);
  }
}

TEST(VoiceBankClips, AmountsAreSaidWithTheMoneyAsEachLanguageSaysThem) {
  struct Case {
    const char* language;
    int amount;
    const char* words;
  };
  // The amounts sit where grammar changes. French 200 is "deux cents", but 280 drops that s before
  // "quatre-vingts". Arabic has a singular for 1, a dual for 2, a plural for 5 and another form
  // from 11. Chinese uses 两 for 2, and 105 needs 零 for the empty tens.
  const Case cases[] = {
      {"es", 0, "cero euros"},
      {"es", 1, "un euro"},
      {"es", 21, "veintiún euros"},
      {"es", 100, "cien euros"},
      {"es", 101, "ciento un euros"},
      {"es", 345, "trescientos cuarenta y cinco euros"},
      {"fr", 1, "un euro"},
      {"fr", 80, "quatre-vingts euros"},
      {"fr", 200, "deux cents euros"},
      {"fr", 280, "deux cent quatre-vingts euros"},
      {"pt-BR", 1, "um real"},
      {"pt-BR", 2, "dois reais"},
      {"pt-BR", 101, "cento e um reais"},
      {"hi", 1, "एक रुपया"},
      {"hi", 145, "एक सौ पैंतालीस रुपये"},
      {"ar", 1, "جنيه واحد"},
      {"ar", 2, "جنيهان"},
      {"ar", 5, "خمسة جنيهات"},
      {"ar", 11, "أحد عشر جنيهًا"},
      {"ar", 145, "مائة وخمسة وأربعون جنيهًا"},
      {"ar", 200, "مائتا جنيه"},
      {"zh-CN", 2, "两元"},
      {"zh-CN", 105, "一百零五元"},
      {"zh-CN", 110, "一百一十元"},
      {"zh-CN", 345, "三百四十五元"},
  };
  for (const Case& c : cases) {
    const engine::VoiceWords words = ReadWords(c.language);
    EXPECT_EQ(core::AmountSpeech(c.amount, &words).words, c.words) << c.language << " " << c.amount;
    // The key must stay "Total" in each language and for each amount; only the words are
    // translated.
    EXPECT_EQ(core::MakeLine(core::Line::Total, c.amount, &words).key, "Total");
  }
  // The keyed digits and a product, in their own words.
  const engine::VoiceWords chinese = ReadWords("zh-CN");
  // Keyed digits are read one by one, so "00" gives two zeros and not the number 0.
  EXPECT_EQ(core::DigitSpeech("00", &chinese).words, "零零");
  const engine::VoiceWords spanish = ReadWords("es");
  // The product is looked up by its English name, and the Spanish words bring their own article.
  EXPECT_EQ(core::ItemSpeech("Melon", &spanish).words, "un melón");
  EXPECT_EQ(core::MakeLine(core::Line::TryAgain, 0, &spanish).words, "Inténtalo otra vez");
}

}  // namespace
