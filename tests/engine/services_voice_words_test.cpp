// The words of another language's clips: read from its clips list or a bank's index, refused
// whole when a line is bad, and joined as the language writes its words.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/services/voice_words.h"

namespace {

using Clips = std::vector<std::string>;

TEST(VoiceWords, ReadsAClipsListOrAnIndexAlike) {
  engine::VoiceWords list;
  ASSERT_TRUE(list.Load("# comment\nnum.1\tuno\r\nprice.2\tdos euros\n\n", nullptr));
  engine::VoiceWords index;
  ASSERT_TRUE(index.Load("# bank\nnum.1\t0\t120\tuno\nprice.2\t120\t300\tdos euros\n", nullptr));
  for (const engine::VoiceWords* words : {&list, &index}) {
    EXPECT_EQ(words->Join({"num.1"}), "uno");
    EXPECT_EQ(words->Join({"num.1", "missing", "price.2"}), "uno dos euros");
    EXPECT_EQ(words->Join({"missing"}), "");
    EXPECT_FALSE(words->Has("num.2"));
  }
}

TEST(VoiceWords, JoinsAsTheLanguageWrites) {
  engine::VoiceWords chinese;
  ASSERT_TRUE(chinese.Load("#@join none\nnum.100_on\t一百\nprice_on.5\t零五元\n", nullptr));
  EXPECT_EQ(chinese.Join({"num.100_on", "price_on.5"}), "一百零五元");
  // Arabic's "and" is written onto the next word, only where it stands alone.
  engine::VoiceWords arabic;
  ASSERT_TRUE(
      arabic.Load("#@glue و\nnum.100_on\tمائة و\nprice.45\tخمسة وأربعون جنيهًا\n"
                  "word\tسلو\n",
                  nullptr));
  EXPECT_EQ(arabic.Join({"num.100_on", "price.45"}), "مائة وخمسة وأربعون جنيهًا");
  EXPECT_EQ(arabic.Join({"word", "price.45"}), "سلو خمسة وأربعون جنيهًا");
}

TEST(VoiceWords, ABadListIsRefusedWholeAndSaysWhere) {
  struct Case {
    const char* name;
    const char* text;
    const char* why;
  };
  const Case cases[] = {
      {"no tab", "num.1\tuno\nnum.2 dos\n", "line 2"},
      {"no key", "\tuno\n", "line 1"},
      {"no words", "num.1\t\n", "no words for num.1"},
      {"key twice", "num.1\tuno\nnum.1\tun\n", "a key twice"},
      {"only comments", "# nothing\n#@join none\n", "no words"},
      {"empty", "", "no words"},
  };
  for (const Case& c : cases) {
    engine::VoiceWords words;
    ASSERT_TRUE(words.Load("num.9\tnueve\n", nullptr));
    std::string error;
    EXPECT_FALSE(words.Load(c.text, &error)) << c.name;
    EXPECT_NE(error.find(c.why), std::string::npos) << c.name << ": " << error;
    EXPECT_TRUE(words.Empty()) << c.name;  // nothing of the earlier list is kept either
  }
}

}  // namespace
