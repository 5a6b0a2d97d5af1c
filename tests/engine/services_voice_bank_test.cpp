// The voice bank's index is a file the game reads at start: whatever is wrong with it or with
// the bank beside it, the bank comes up empty with a reason, and the game plays without a voice.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/resources.h"
#include "engine/services/voice_bank.h"
#include "services_temp_dir.h"

namespace {

using engine_test::TempDir;

// Three clips of 8, 6 and 4 bytes, each starting an Ogg stream.
const std::string kBytes = std::string("OggSaaaa") + "OggSbb" + "OggS";
// The offsets run on from clip to clip: 0 + 8 = 8, 8 + 6 = 14, 14 + 4 = 18, which is exactly the
// size of kBytes, so a bank even one byte shorter no longer holds the last clip. With a comment, a
// blank line and one CRLF ending in the text, a good load has to cope with all three.
const std::string kIndex =
    "# made for the test\n"
    "num.7\t0\t8\tseven\n"
    "price.12\t8\t6\ttwelve dollars\r\n"
    "\n"
    "key.clear\t14\t4\tclear\n";

TEST(VoiceBank, FindsEachClipWhereTheIndexSays) {
  engine::VoiceBank bank;
  std::string error;
  ASSERT_TRUE(bank.Load(kIndex, kBytes, &error)) << error;
  EXPECT_EQ(bank.Count(), 3u);
  const auto* clip = bank.Find("price.12");
  ASSERT_NE(clip, nullptr);
  // This row ends in CRLF, so the exact match also shows that the carriage return is not kept in
  // the words.
  EXPECT_EQ(clip->words, "twelve dollars");
  // The next clip follows directly in the bank with no terminator between, so the length has to
  // come from the clip: bytes 8 to 13 here.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(bank.Data(*clip)), clip->size), "OggSbb");
  EXPECT_EQ(bank.Find("num.8"), nullptr);
}

TEST(VoiceBank, RefusesAnIndexThatDoesNotFitItsBank) {
  struct Case {
    const char* name;
    std::string index;
    std::string bytes;
    const char* why;
  };
  // The bank is 18 bytes long. Cut to 15 it loses the end of key.clear (14 + 4 = 18), and 14 + 5 =
  // 19 is one byte too far. 14 + 4294967295 wraps to 13 in 32 bits, which would look as if it
  // fitted, so the sum must not be taken in that width.
  const Case cases[] = {
      {"empty", "", kBytes, "no clips"},
      {"comments only", "# nothing\n#\n", kBytes, "no clips"},
      {"bank cut short", kIndex, kBytes.substr(0, 15), "outside the bank"},
      {"no bank", kIndex, "", "outside the bank"},
      {"offset past the end", "a\t19\t1\tx\n", kBytes, "outside the bank"},
      {"size past the end", "a\t14\t5\tx\n", kBytes, "outside the bank"},
      {"offset and size wrap", "a\t14\t4294967295\tx\n", kBytes, "outside the bank"},
      {"negative offset", "a\t-1\t4\tx\n", kBytes, "bad offset"},
      {"offset too big", "a\t99999999999\t4\tx\n", kBytes, "bad offset"},
      {"offset with letters", "a\t0x0\t4\tx\n", kBytes, "bad offset"},
      {"no size", "a\t0\n", kBytes, "bad size"},
      {"size zero", "a\t0\t0\tx\n", kBytes, "bad size"},
      {"size with a space", "a\t0\t 4\tx\n", kBytes, "bad size"},
      {"no key", "\t0\t4\tx\n", kBytes, "no key"},
      {"key twice", "a\t0\t4\tx\na\t8\t4\ty\n", kBytes, "key twice"},
  };
  for (const Case& c : cases) {
    // The good load comes first because Empty and the failed Find would also hold for a bank that
    // was never filled.
    engine::VoiceBank bank;
    // A bank loaded before keeps nothing of itself after a refused load.
    ASSERT_TRUE(bank.Load(kIndex, kBytes, nullptr));
    std::string error;
    EXPECT_FALSE(bank.Load(c.index, c.bytes, &error)) << c.name;
    EXPECT_TRUE(bank.Empty()) << c.name;
    EXPECT_EQ(bank.Find("num.7"), nullptr) << c.name;
    EXPECT_NE(error.find(c.why), std::string::npos) << c.name << ": " << error;
  }
}

void Write(const std::filesystem::path& path, const std::string& bytes) {
  std::filesystem::create_directories(path.parent_path());
  // The temporary stream closes at the end of this statement, so the bytes are written out before
  // the next load. Opening also truncates, which lets a later call replace a shorter bank.
  std::ofstream(path, std::ios::binary) << bytes;
}

TEST(VoiceBank, IsReadFromTheDataFolderWithTheIndexAndTheBankTogether) {
  TempDir data;
  engine::Resources resources;
  resources.SetDataDir(data.Path().string());
  std::string error;
  EXPECT_EQ(engine::LoadVoiceBank(resources, "en", &error), nullptr);
  EXPECT_NE(error.find("no voice/en.index"), std::string::npos) << error;

  Write(data.Path() / "voice/en.index", kIndex);
  EXPECT_EQ(engine::LoadVoiceBank(resources, "en", &error), nullptr);
  EXPECT_NE(error.find("could not read"), std::string::npos) << error;
  EXPECT_NE(error.find("en.bank"), std::string::npos) << error;

  // Ten bytes hold num.7 (0 to 8) but not price.12, which ends at 14: one clip that fits does not
  // save the bank.
  Write(data.Path() / "voice/en.bank", kBytes.substr(0, 10));
  EXPECT_EQ(engine::LoadVoiceBank(resources, "en", &error), nullptr);
  EXPECT_NE(error.find("outside the bank"), std::string::npos) << error;
  EXPECT_NE(error.find(data.Path().string()), std::string::npos) << error;

  Write(data.Path() / "voice/en.bank", kBytes);
  auto bank = engine::LoadVoiceBank(resources, "en", &error);
  ASSERT_NE(bank, nullptr) << error;
  EXPECT_EQ(bank->Count(), 3u);
  // Another language's bank is its own files.
  EXPECT_EQ(engine::LoadVoiceBank(resources, "fr", &error), nullptr);
  EXPECT_NE(error.find("no voice/fr.index"), std::string::npos) << error;

  // Through the front end's reader, as a packaged game reads what it ships.
  std::vector<std::string> read;
  // The reading is done by a fresh Resources with no reader set, so the call does not come back
  // into this lambda.
  resources.SetFileReader([&read](const std::string& path) -> std::optional<std::string> {
    read.push_back(path);
    return engine::Resources().ReadPath(path);
  });
  ASSERT_NE(engine::LoadVoiceBank(resources, "en", &error), nullptr) << error;
  // One read for the index and one for the bank; reading either twice, or going round the reader,
  // changes the count.
  EXPECT_EQ(read.size(), 2u);
}

}  // namespace
