#include "core/voice_lines.h"

#include <array>
#include <cctype>

#include "engine/services/voice.h"
#include "engine/services/voice_words.h"

namespace core {

namespace {

constexpr std::array<const char*, 20> kOnes = {
    "zero",     "one",     "two",     "three",     "four",     "five",    "six",
    "seven",    "eight",   "nine",    "ten",       "eleven",   "twelve",  "thirteen",
    "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
constexpr std::array<const char*, 10> kTens = {"",      "",      "twenty",  "thirty", "forty",
                                               "fifty", "sixty", "seventy", "eighty", "ninety"};

// Products that are counted out of a heap rather than one by one take "some".
constexpr std::array<std::string_view, 8> kSomeOf = {"cheese", "milk",     "bread", "juice",
                                                     "grapes", "broccoli", "soup",  "paper"};

std::string Num(int n) {
  return "num." + std::to_string(n);
}

// The clips of 1..99 from atoms: "twenty" + "three"; one clip below twenty or on a ten.
void AppendTensAndOnes(int n, std::vector<std::string>& clips) {
  if (n < 20 || n % 10 == 0) {
    clips.push_back(Num(n));
  } else {
    clips.push_back(Num(n / 10 * 10));
    clips.push_back(Num(n % 10));
  }
}

// Another language's words for the clips chosen.
void InLanguage(Speech& speech, const engine::VoiceWords* words) {
  if (!words || speech.Empty()) return;
  std::string said = words->Join(speech.clips);
  // A clip the language's list lacks keeps the game's own words rather than none.
  if (!said.empty()) speech.words = std::move(said);
}

// An amount as another language's clips list says it (core/voice_lines.h).
Speech LanguageAmount(int amount, const engine::VoiceWords& words) {
  Speech speech;
  if (amount < 0 || amount > kMaxSpokenAmount) return speech;
  const int rest = amount % 100;
  if (amount < 100 || rest == 0) {
    speech.clips = {"price." + std::to_string(amount)};
  } else {
    const std::string after = "price_on." + std::to_string(rest);
    speech.clips = {"num." + std::to_string(amount / 100 * 100) + "_on",
                    words.Has(after) ? after : "price." + std::to_string(rest)};
  }
  speech.words = words.Join(speech.clips);
  return speech;
}

}  // namespace

const LineRule& RuleOf(Line line) {
  return kLines[static_cast<int>(line)];
}

std::string NumberWords(int n) {
  if (n < 0 || n > 99) return {};
  if (n < 20) return kOnes[n];
  std::string words = kTens[n / 10];
  if (n % 10 != 0) words += std::string("-") + kOnes[n % 10];
  return words;
}

Speech AmountSpeech(int amount, const engine::VoiceWords* words) {
  if (words) return LanguageAmount(amount, *words);
  Speech speech;
  if (amount < 0 || amount > kMaxSpokenAmount) return speech;
  if (amount == 0) {
    speech.clips = {Num(0), "word.dollars"};
    speech.words = "zero dollars";
  } else if (amount < 100) {
    speech.clips = {"price." + std::to_string(amount)};
    speech.words = NumberWords(amount) + (amount == 1 ? " dollar" : " dollars");
  } else {
    const int hundreds = amount / 100;
    const int rest = amount % 100;
    speech.clips = {Num(hundreds), "num.hundred"};
    speech.words = NumberWords(hundreds) + " hundred";
    if (rest != 0) {
      speech.clips.push_back("word.and");
      AppendTensAndOnes(rest, speech.clips);
      speech.words += " and " + NumberWords(rest);
    }
    speech.clips.push_back("word.dollars");
    speech.words += " dollars";
  }
  return speech;
}

Speech DigitSpeech(std::string_view keyText, const engine::VoiceWords* words) {
  Speech speech;
  speech.key = RuleOf(Line::Digit).key;
  for (char c : keyText) {
    if (c < '0' || c > '9') continue;
    speech.clips.push_back(Num(c - '0'));
    if (!speech.words.empty()) speech.words += ' ';
    speech.words += kOnes[c - '0'];
  }
  InLanguage(speech, words);
  return speech;
}

Speech ItemSpeech(std::string_view productName, const engine::VoiceWords* words) {
  Speech speech;
  speech.key = RuleOf(Line::WantedItem).key;
  // "IceCream" is said "ice cream" and kept in the bank as item.icecream.
  std::string clip;
  std::string name;
  for (std::size_t i = 0; i < productName.size(); ++i) {
    const char c = productName[i];
    const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c == ' ') {
      clip += '_';
      name += ' ';
      continue;
    }
    if (i > 0 && std::isupper(static_cast<unsigned char>(c)) && productName[i - 1] != ' ')
      name += ' ';
    clip += lower;
    name += lower;
  }
  if (name.empty()) return speech;
  speech.clips = {std::string(RuleOf(Line::WantedItem).clip) + "." + clip};
  std::string_view article = "a";
  for (std::string_view some : kSomeOf)
    if (name == some) article = "some";
  if (article == "a" && std::string_view("aeiou").find(name[0]) != std::string_view::npos)
    article = "an";
  speech.words = std::string(article) + " " + name;
  InLanguage(speech, words);
  return speech;
}

Speech MakeLine(Line line, int n, const engine::VoiceWords* words) {
  const LineRule& rule = RuleOf(line);
  Speech speech;
  switch (rule.made) {
    case Made::Fixed:
      speech.clips = {rule.clip};
      speech.words = rule.words;
      break;
    case Made::Digit:
      if (n >= 0 && n <= 9) speech = DigitSpeech(std::to_string(n), words);
      break;
    case Made::Amount:
      speech = AmountSpeech(n, words);
      break;
    case Made::Variant: {
      const std::string_view all = rule.words;
      int variants = 1;
      for (char c : all) variants += c == '|' ? 1 : 0;
      const int pick = ((n - 1) % variants + variants) % variants;  // 1..variants, wrapping
      std::size_t begin = 0;
      for (int i = 0; i < pick; ++i) begin = all.find('|', begin) + 1;
      const std::size_t end = all.find('|', begin);
      speech.clips = {std::string(rule.clip) + "." + std::to_string(pick + 1)};
      speech.words =
          std::string(all.substr(begin, end == std::string_view::npos ? end : end - begin));
      break;
    }
    case Made::Item:
      break;  // made from a name: ItemSpeech
  }
  if (rule.made == Made::Fixed || rule.made == Made::Variant) InLanguage(speech, words);
  if (!speech.Empty()) speech.key = rule.key;
  return speech;
}

void Say(engine::Voice& voice, const Speech& speech) {
  if (speech.Empty()) return;
  voice.Say(speech.key, speech.clips, speech.words);
}

void SayLine(engine::Voice& voice, Line line, int n) {
  Say(voice, MakeLine(line, n, voice.Words()));
}

void SayDigits(engine::Voice& voice, std::string_view keyText) {
  Say(voice, DigitSpeech(keyText, voice.Words()));
}

void SayItem(engine::Voice& voice, std::string_view productName) {
  Say(voice, ItemSpeech(productName, voice.Words()));
}

}  // namespace core
