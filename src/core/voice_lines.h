#pragma once
// Every line the game says, keyed by what it means, and how each is made from the voice
// bank's clips: the caption key a script or a grown-up reads, the clips said in turn and the
// words heard. A line is made here and nowhere else, so the till, the shop and the screens
// around play say a price, a digit or a step the same way.
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Voice;
class VoiceWords;
}  // namespace engine

namespace core {

enum class Line {
  Digit,
  Clear,
  Price,
  Total,
  PromptKeyPrice,
  PromptAdd,
  PromptBag,
  PromptTotal,
  PromptCash,
  PromptCard,
  PromptReceipt,
  WantedItem,
  PromptCart,
  TryAgain,
  Praise,
  ThreeStars,
  TwoStars,
  OneStar,
  TimesUp,
};

// One utterance: said as one line on the voice's one channel.
struct Speech {
  std::string key;                 // what it means: "Price", "Prompt.Bag"
  std::vector<std::string> clips;  // the bank's clips, in turn
  std::string words;               // what is heard: "twelve dollars"
  bool Empty() const { return clips.empty(); }
};

// How a line is made from the number or name it is given.
enum class Made {
  Fixed,    // one clip, always the same words
  Digit,    // a key's digits, each by name ("seven"; the 00 key "zero zero")
  Amount,   // an amount of dollars, 0 to 999 (AmountSpeech)
  Variant,  // one of a few clips, `clip` + "." + 1..variants
  Item,     // a product by name, with its article ("a melon")
};

struct LineRule {
  Line line;
  const char* key;  // the caption key
  Made made;
  const char* clip;   // Fixed: the clip; Variant and Item: the clip keys' first part
  const char* words;  // Fixed: the words; Variant: the words of each, split by '|'
};

// In the order of Line.
inline constexpr LineRule kLines[] = {
    {Line::Digit, "Digit", Made::Digit, "num", ""},
    {Line::Clear, "Clear", Made::Fixed, "key.clear", "clear"},
    {Line::Price, "Price", Made::Amount, "", ""},
    {Line::Total, "Total", Made::Amount, "", ""},
    {Line::PromptKeyPrice, "Prompt.KeyPrice", Made::Fixed, "prompt.key_price", "Type the price"},
    {Line::PromptAdd, "Prompt.Add", Made::Fixed, "prompt.add", "Press add"},
    {Line::PromptBag, "Prompt.Bag", Made::Fixed, "prompt.bag", "Put it in the bag"},
    {Line::PromptTotal, "Prompt.Total", Made::Fixed, "prompt.total", "Press total"},
    {Line::PromptCash, "Prompt.Cash", Made::Fixed, "prompt.cash", "Take the money to the drawer"},
    {Line::PromptCard, "Prompt.Card", Made::Fixed, "prompt.card",
     "Take the card to the card machine"},
    {Line::PromptReceipt, "Prompt.Receipt", Made::Fixed, "prompt.receipt", "Give the receipt"},
    {Line::WantedItem, "WantedItem", Made::Item, "item", ""},
    {Line::PromptCart, "Prompt.Cart", Made::Fixed, "prompt.cart", "Put it in the cart"},
    {Line::TryAgain, "TryAgain", Made::Fixed, "try_again", "Try again"},
    {Line::Praise, "Praise", Made::Variant, "praise", "Yes!|Well done!|Great job!"},
    {Line::ThreeStars, "ThreeStars", Made::Fixed, "end.stars3", "Three stars!"},
    {Line::TwoStars, "TwoStars", Made::Fixed, "end.stars2", "Two stars!"},
    {Line::OneStar, "OneStar", Made::Fixed, "end.stars1", "One star!"},
    {Line::TimesUp, "TimesUp", Made::Fixed, "end.time_up", "Time's up!"},
};

inline constexpr int kPraiseVariants = 3;
// The largest amount the number rule says; no price or bill of the level table comes near.
inline constexpr int kMaxSpokenAmount = 999;

const LineRule& RuleOf(Line line);

// Every maker below speaks English with the game's own words when `words` is null. Given the
// words of another language's clips, it picks the same clips by meaning and writes the words
// from them; an amount then follows that language's clips list: 0 to 99 and whole hundreds as
// one phrase with the money (`price.N`), else the hundreds (`num.H00_on`) and then the rest
// with the money (`price_on.R` where the language says it otherwise after hundreds, else
// `price.R`).

// An amount of dollars: 1 to 99 as the bank's whole phrase (`price.N`, "one dollar",
// "twenty-three dollars"); 100 to 999 from atoms, "three hundred and forty-five dollars";
// 0 as "zero dollars". Outside 0..999 nothing (an empty speech).
Speech AmountSpeech(int amount, const engine::VoiceWords* words = nullptr);
// The name of a number 0 to 99 in words ("seven", "forty-five"); empty outside.
std::string NumberWords(int n);

// The line made from `n`: Digit, the digit 0..9 (a key's whole text goes to DigitSpeech);
// Price and Total, the amount; Praise, the variant 1..3, counting on round after 3. Empty
// when the line has nothing to say for `n`, and for WantedItem (ItemSpeech makes it).
Speech MakeLine(Line line, int n = 0, const engine::VoiceWords* words = nullptr);
// A key's text ("7", "00") said digit by digit; empty when it holds no digit.
Speech DigitSpeech(std::string_view keyText, const engine::VoiceWords* words = nullptr);
// A product by its name in the game ("Melon", "IceCream"): the clip `item.melon`,
// `item.icecream`, and the words with the article a parent would use ("a melon", "an apple",
// "some milk").
Speech ItemSpeech(std::string_view productName, const engine::VoiceWords* words = nullptr);

// Says a speech on the voice (nothing for an empty one).
void Say(engine::Voice& voice, const Speech& speech);
// The line, a key's digits, a product's name, in the voice's language.
void SayLine(engine::Voice& voice, Line line, int n = 0);
void SayDigits(engine::Voice& voice, std::string_view keyText);
void SayItem(engine::Voice& voice, std::string_view productName);

}  // namespace core
