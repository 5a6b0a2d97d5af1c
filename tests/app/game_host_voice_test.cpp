// The host hands the voice bank from the data folders to a device that is heard: a good bank
// is said through it, and a bank that is missing, cut short or damaged gives one line in the
// log, no voice and a game that plays on. A device heard by nobody gets no bank at all.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/game_host.h"
#include "core/voice_lines.h"
#include "engine/services/resources.h"
#include "services/language_manager.h"
#include "support/still_video.h"

namespace {

namespace fs = std::filesystem;
using testing_support::StillVideo;

struct Heard {
  std::vector<std::vector<std::string>> lines;  // the keys of each line said
  std::vector<std::string> bytes;               // the first line's clips, as handed over
};

class HeardAudio final : public engine::backend::Audio {
 public:
  explicit HeardAudio(Heard& heard) : heard_(heard) {}
  void LoadClip(const engine::backend::ClipData&) override {}
  void Play(int, const std::string&, float, bool) override {}
  void PlayOneShot(int, const std::string&, float) override {}
  void Stop(int) override {}
  void SetVolume(int, float) override {}
  void PlayVoice(const std::vector<VoiceClip>& clips, float) override {
    std::vector<std::string> keys;
    for (const VoiceClip& clip : clips) {
      keys.push_back(clip.key);
      if (heard_.lines.empty())
        heard_.bytes.emplace_back(reinterpret_cast<const char*>(clip.data), clip.size);
    }
    heard_.lines.push_back(keys);
  }

 private:
  Heard& heard_;
};

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A data folder with the shipped data and a voice bank of two clips (the engine tests' tones).
class HostVoice : public testing::Test {
 protected:
  void SetUp() override {
    dir =
        fs::temp_directory_path() / ("tinytill-voice-" + std::to_string(::getpid()) + "-" +
                                     testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::copy(engine::Resources::FindDataDir(), dir, fs::copy_options::recursive);
    fs::create_directories(dir / "voice");
    const fs::path clips = fs::path(__FILE__).parent_path().parent_path() / "engine/voice_clips";
    low = Read(clips / "low.opus");
    high = Read(clips / "high.opus");
    ASSERT_FALSE(low.empty());
    index = "# two tones\nnum.1\t0\t" + std::to_string(low.size()) + "\tone\nnum.2\t" +
            std::to_string(low.size()) + "\t" + std::to_string(high.size()) + "\ttwo\n";
    bank = low + high;
  }
  void TearDown() override { fs::remove_all(dir); }

  void WriteBank() {
    std::ofstream(dir / "voice/en.index", std::ios::binary) << index;
    std::ofstream(dir / "voice/en.bank", std::ios::binary) << bank;
  }

  std::unique_ptr<app::GameHost> Start(bool audible, const std::string& language = "") {
    app::AppOptions options;
    options.dataDir = dir.string();
    options.language = language;
    app::FrontEnd frontEnd;
    frontEnd.video = std::make_unique<StillVideo>();
    if (audible) frontEnd.audio = std::make_unique<HeardAudio>(heard);
    frontEnd.voiceBankFromData = true;
    return std::make_unique<app::GameHost>(options, std::move(frontEnd), 1);
  }

  static int VoiceLines(const engine::Log& log) {
    int count = 0;
    for (const auto& line : log.Lines()) count += line.text.rfind("voice:", 0) == 0;
    return count;
  }

  fs::path dir;
  std::string low, high, index, bank;
  Heard heard;
};

TEST_F(HostVoice, AGoodBankIsSaidThroughTheDevice) {
  WriteBank();
  auto host = Start(true);
  engine::Scene& scene = host->scene();
  ASSERT_TRUE(scene.voice.HasBank());
  EXPECT_TRUE(scene.log.Contains("voice: en bank of 2 clips"));
  scene.voice.Say("Price", {"num.2", "num.9", "num.1"}, "two one");
  ASSERT_EQ(heard.lines.size(), 1u);
  EXPECT_EQ(heard.lines[0], (std::vector<std::string>{"num.2", "num.1"}));  // num.9 is not there
  EXPECT_EQ(heard.bytes, (std::vector<std::string>{high, low}));
}

TEST_F(HostVoice, TheBankFollowsTheLanguageAndNoneIsSpokenInAnothersVoice) {
  WriteBank();
  auto host = Start(true);
  engine::Scene& scene = host->scene();
  ASSERT_TRUE(scene.voice.HasBank());
  auto* language = services::LanguageManager::Instance();
  ASSERT_NE(language, nullptr);
  language->Save("fr");
  host->Frame(1.0f / 60, {});
  EXPECT_FALSE(scene.voice.HasBank());
  EXPECT_TRUE(scene.log.ContainsError("no voice/fr.index"));
  scene.voice.Say("Digit", {"num.1"}, "un");
  EXPECT_TRUE(heard.lines.empty());
  for (int i = 0; i < 10; ++i) host->Frame(1.0f / 60, {});
  EXPECT_EQ(VoiceLines(scene.log), 2);  // once for English, once for French

  language->Save("en");
  host->Frame(1.0f / 60, {});
  EXPECT_TRUE(scene.voice.HasBank());
  scene.voice.Say("Digit", {"num.1"}, "one");
  EXPECT_EQ(heard.lines.size(), 1u);
}

// A language picked in the grown-ups' corner makes the game again in it; the host hands the
// voice that language's bank on the next frame, and the old bank is said no more.
TEST_F(HostVoice, ALanguagePickedInTheCornerIsSpokenInItsOwnBank) {
  WriteBank();
  const std::string frIndex =
      "# the tones the other way round\nnum.1\t0\t" + std::to_string(high.size()) + "\tun\n";
  std::ofstream(dir / "voice/fr.index", std::ios::binary) << frIndex;
  std::ofstream(dir / "voice/fr.bank", std::ios::binary) << high;
  auto host = Start(true);
  engine::Scene& scene = host->scene();
  for (int i = 0; i < 3; ++i) host->Frame(1.0f / 60, {});
  auto* language = services::LanguageManager::Instance();
  ASSERT_NE(language, nullptr);
  language->SwitchTo("fr");
  host->Frame(1.0f / 60, {});
  ASSERT_NE(services::LanguageManager::Instance(), nullptr);
  EXPECT_EQ(services::LanguageManager::Instance()->Current().code, "fr");
  EXPECT_TRUE(scene.log.Contains("voice: fr bank of 1 clips"));
  scene.voice.Say("Digit", {"num.1"}, "un");
  ASSERT_EQ(heard.lines.size(), 1u);
  EXPECT_EQ(heard.bytes, (std::vector<std::string>{high}));
}

TEST_F(HostVoice, ABadBankGivesOneLineAndTheGamePlaysOnWithoutAVoice) {
  struct Case {
    const char* name;
    std::string index;
    std::string bank;
    bool writeBank = true;
  };
  const std::string outside = "num.1\t0\t" + std::to_string(bank.size() + 1) + "\tone\n";
  const Case cases[] = {
      {"bank missing", index, bank, false},
      {"bank cut short", index, bank.substr(0, bank.size() / 2)},
      {"bank empty", index, ""},
      {"index points outside", outside, bank},
      {"index not numbers", "num.1\tzero\tten\tone\n", bank},
      {"index empty", "", bank},
  };
  for (const Case& c : cases) {
    fs::remove(dir / "voice/en.bank");
    std::ofstream(dir / "voice/en.index", std::ios::binary) << c.index;
    if (c.writeBank) std::ofstream(dir / "voice/en.bank", std::ios::binary) << c.bank;
    heard = {};
    auto host = Start(true);
    engine::Scene& scene = host->scene();
    EXPECT_FALSE(scene.voice.HasBank()) << c.name;
    EXPECT_EQ(VoiceLines(scene.log), 1) << c.name;
    EXPECT_TRUE(scene.log.ContainsError("playing without a voice")) << c.name;
    for (int i = 0; i < 30; ++i) host->Frame(1.0f / 60, {});
    host->Present();
    EXPECT_GE(scene.time().frame, 30) << c.name;
    scene.voice.Say("Digit", {"num.1"}, "one");
    EXPECT_TRUE(heard.lines.empty()) << c.name;
    ASSERT_FALSE(scene.voice.Captions().empty()) << c.name;
    EXPECT_EQ(scene.voice.Captions().back().words, "one") << c.name;
    EXPECT_EQ(VoiceLines(scene.log), 1) << c.name;  // and no more lines as it plays
  }
}

TEST_F(HostVoice, ARunNobodyHearsReadsNoBankButKeepsTheCaptions) {
  WriteBank();
  auto host = Start(false);
  engine::Scene& scene = host->scene();
  EXPECT_FALSE(scene.voice.HasBank());
  EXPECT_EQ(VoiceLines(scene.log), 0);
  scene.voice.Say("Digit", {"num.1"}, "one");
  ASSERT_EQ(scene.voice.Captions().size(), 1u);
  EXPECT_EQ(scene.voice.Captions().back().key, "Digit");
}

// The captions are in the language that is on in every run, heard or not (a headless one too),
// from that language's clips list; without the list they stay in English, with one line.
TEST_F(HostVoice, TheCaptionsAreInTheLanguageThatIsOnEvenWhenNobodyHears) {
  auto host = Start(false, "es");
  engine::Scene& scene = host->scene();
  ASSERT_NE(scene.voice.Words(), nullptr);
  EXPECT_EQ(VoiceLines(scene.log), 0);
  core::SayLine(scene.voice, core::Line::Price, 21);
  core::SayDigits(scene.voice, "7");
  ASSERT_EQ(scene.voice.Captions().size(), 2u);
  EXPECT_EQ(scene.voice.Captions()[0].words, "veintiún euros");
  EXPECT_EQ(scene.voice.Captions()[1].words, "siete");

  services::LanguageManager::Instance()->Save("en");
  host->Frame(1.0f / 60, {});
  EXPECT_EQ(scene.voice.Words(), nullptr);
  core::SayLine(scene.voice, core::Line::Price, 21);
  EXPECT_EQ(scene.voice.Captions().back().words, "twenty-one dollars");
}

TEST_F(HostVoice, ALanguageWithoutItsWordsKeepsEnglishCaptionsWithOneLine) {
  fs::remove(dir / "voice/fr/clips.tsv");
  std::ofstream(dir / "voice/ar/clips.tsv", std::ios::binary) << "num.1\n";  // no words
  for (const char* language : {"fr", "ar"}) {
    auto host = Start(false, language);
    engine::Scene& scene = host->scene();
    EXPECT_EQ(scene.voice.Words(), nullptr) << language;
    EXPECT_EQ(VoiceLines(scene.log), 1) << language;
    EXPECT_TRUE(scene.log.ContainsError("the captions are in English")) << language;
    for (int i = 0; i < 10; ++i) host->Frame(1.0f / 60, {});
    core::SayLine(scene.voice, core::Line::Price, 1);
    EXPECT_EQ(scene.voice.Captions().back().words, "one dollar") << language;
    EXPECT_EQ(VoiceLines(scene.log), 1) << language;
  }
}

}  // namespace
