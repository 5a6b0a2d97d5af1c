// The lines the game says and the bank's clips are written in two places: the table of lines
// (core/voice_lines.h) and data/voice/en/clips.tsv, which the bank is made from. Every clip a
// line can ask for must be in the bank, saying the words the caption shows.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "core/voice_lines.h"
#include "engine/services/resources.h"
#include "scene/product_list.h"

namespace {

std::map<std::string, std::string> ReadClips() {
  std::map<std::string, std::string> clips;
  std::ifstream in(std::filesystem::path(engine::Resources::FindDataDir()) / "voice/en/clips.tsv");
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    const auto tab = line.find('\t');
    if (tab != std::string::npos) clips[line.substr(0, tab)] = line.substr(tab + 1);
  }
  return clips;
}

// A one-clip speech's words are the clip's own; a longer one's clips must all be there.
void ExpectInBank(const std::map<std::string, std::string>& bank, const core::Speech& speech,
                  const std::string& what) {
  ASSERT_FALSE(speech.Empty()) << what;
  for (const std::string& clip : speech.clips)
    EXPECT_EQ(bank.count(clip), 1u) << what << ": " << clip;
  if (speech.clips.size() == 1 && bank.count(speech.clips[0])) {
    EXPECT_EQ(bank.at(speech.clips[0]), speech.words) << what;
  }
}

TEST(VoiceBankClips, EveryLineTheGameSaysIsInTheBankWithItsWords) {
  const auto bank = ReadClips();
  ASSERT_GT(bank.size(), 100u);
  for (int amount = 0; amount <= core::kMaxSpokenAmount; ++amount)
    ExpectInBank(bank, core::AmountSpeech(amount), "amount " + std::to_string(amount));
  for (int digit = 0; digit <= 9; ++digit)
    ExpectInBank(bank, core::DigitSpeech(std::to_string(digit)), "digit " + std::to_string(digit));
  for (const core::LineRule& rule : core::kLines) {
    if (rule.made == core::Made::Fixed) ExpectInBank(bank, core::MakeLine(rule.line), rule.key);
  }
  for (int variant = 1; variant <= core::kPraiseVariants; ++variant)
    ExpectInBank(bank, core::MakeLine(core::Line::Praise, variant), "praise");
  for (const scene::Product& product : scene::kProducts)
    ExpectInBank(bank, core::ItemSpeech(product.name), product.name);
}

}  // namespace
