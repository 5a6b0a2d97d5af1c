// The desktop's voice on SDL's dummy sound driver, which plays in real time: a new line cuts
// the one before, a line's clips are said in turn, a clip that does not decode is left out
// with one line, and a looping channel ducks while the voice speaks and comes back after.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/backend/sdl/voice_channel.h"

namespace {

using engine::backend::Audio;
using engine::backend::sdl::VoiceChannel;

std::string ReadFixture(const std::string& name) {
  const auto path = std::filesystem::path(__FILE__).parent_path() / "voice_clips" / name;
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Waits, with a generous limit, for something the mixer's thread does.
template <typename Done>
bool WaitFor(Done done) {
  for (int i = 0; i < 400 && !done(); ++i) SDL_Delay(10);
  return done();
}

class SdlVoiceChannel : public testing::Test {
 protected:
  void SetUp() override {
    // The dummy driver, whatever the machine has: it plays in time and needs no device.
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
    ASSERT_EQ(Mix_OpenAudio(22050, AUDIO_S16SYS, 1, 512), 0) << Mix_GetError();
    if (!(Mix_Init(MIX_INIT_OPUS) & MIX_INIT_OPUS)) GTEST_SKIP() << "no Opus decoder";
    Mix_AllocateChannels(2);
    voice = std::make_unique<VoiceChannel>(
        0, [this](const std::string& text) { complaints.push_back(text); });
    low = ReadFixture("low.opus");
    high = ReadFixture("high.opus");
    ASSERT_FALSE(low.empty());
    ASSERT_FALSE(high.empty());
  }
  void TearDown() override {
    voice.reset();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  Audio::VoiceClip Clip(const std::string& key, const std::string& bytes) {
    return {key, reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()};
  }

  std::unique_ptr<VoiceChannel> voice;
  std::vector<std::string> complaints;
  std::string low, high;
};

TEST_F(SdlVoiceChannel, ANewLineCutsTheOneBeforeAndAClipIsDecodedOnce) {
  voice->Play({Clip("num.1", low), Clip("num.2", high)}, 1.0f);
  EXPECT_TRUE(voice->Speaking());
  EXPECT_EQ(voice->Line(), (std::vector<std::string>{"num.1", "num.2"}));
  voice->Play({Clip("num.1", low)}, 1.0f);
  voice->Play({Clip("num.2", high)}, 1.0f);
  EXPECT_EQ(voice->Decoded(), 2u);
  EXPECT_EQ(voice->Line(), std::vector<std::string>{"num.2"});
  // Only the voice's channel plays: lines never pile up.
  EXPECT_EQ(Mix_Playing(-1), 1);
  EXPECT_EQ(Mix_Playing(0), 1);

  voice->Stop();
  EXPECT_FALSE(voice->Speaking());
  EXPECT_EQ(Mix_Playing(0), 0);
  EXPECT_TRUE(complaints.empty());
}

TEST_F(SdlVoiceChannel, AKeyFromAnotherBankIsDecodedAgain) {
  voice->Play({Clip("num.1", high)}, 1.0f);
  const Uint32 highLength = Mix_GetChunk(0)->alen;
  voice->Play({Clip("num.1", low)}, 1.0f);
  const Uint32 lowLength = Mix_GetChunk(0)->alen;
  EXPECT_NE(lowLength, highLength);
  // The other language's bank: same key, other bytes.
  const std::string otherBank = high;
  voice->Play({Clip("num.1", otherBank)}, 1.0f);
  EXPECT_EQ(Mix_GetChunk(0)->alen, highLength);
  EXPECT_EQ(voice->Decoded(), 1u);
}

TEST_F(SdlVoiceChannel, ALinesClipsPlayInTurnAsOneStretch) {
  voice->Play({Clip("num.1", low)}, 1.0f);
  const Uint32 lowLength = Mix_GetChunk(0)->alen;
  voice->Play({Clip("num.2", high)}, 1.0f);
  const Uint32 highLength = Mix_GetChunk(0)->alen;
  voice->Play({Clip("num.1", low), Clip("num.2", high), Clip("num.1", low)}, 0.5f);
  ASSERT_NE(Mix_GetChunk(0), nullptr);
  EXPECT_EQ(Mix_GetChunk(0)->alen, 2 * lowLength + highLength);
  EXPECT_EQ(Mix_Volume(0, -1), MIX_MAX_VOLUME / 2);
  // It ends by itself, and the voice says so.
  EXPECT_TRUE(WaitFor([&] { return !voice->Speaking(); }));
  EXPECT_EQ(Mix_Playing(0), 0);
}

TEST_F(SdlVoiceChannel, AClipThatDoesNotDecodeIsLeftOutWithOneLine) {
  std::string damaged = low;
  for (std::size_t i = 4; i < damaged.size(); ++i) damaged[i] = static_cast<char>(i * 7);
  const std::string cut = low.substr(0, 40);
  for (int twice = 0; twice < 2; ++twice) {
    voice->Play({Clip("num.3", damaged), Clip("num.2", high), Clip("num.4", cut)}, 1.0f);
    EXPECT_EQ(voice->Line(), std::vector<std::string>{"num.2"});
    EXPECT_TRUE(voice->Speaking());
  }
  ASSERT_EQ(complaints.size(), 2u);
  EXPECT_NE(complaints[0].find("num.3"), std::string::npos) << complaints[0];
  EXPECT_NE(complaints[1].find("num.4"), std::string::npos) << complaints[1];

  // A line of nothing that decodes says nothing, and cuts what was being said.
  voice->Play({Clip("num.3", damaged), Clip("empty", "")}, 1.0f);
  EXPECT_TRUE(voice->Line().empty());
  EXPECT_FALSE(voice->Speaking());
  EXPECT_EQ(Mix_Playing(0), 0);
  EXPECT_EQ(complaints.size(), 3u);
}

TEST_F(SdlVoiceChannel, TheMusicDucksWhileTheVoiceSpeaksAndComesBackAfter) {
  // A looping bed on channel 1, as the music is.
  std::vector<Sint16> samples(22050, 8000);
  Mix_Chunk* bed = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(samples.data()),
                                     static_cast<Uint32>(samples.size() * sizeof(Sint16)));
  ASSERT_NE(bed, nullptr);
  ASSERT_EQ(Mix_PlayChannel(1, bed, -1), 1);
  voice->DuckUnderVoice(1);
  SDL_Delay(50);
  EXPECT_EQ(voice->GainOf(1), 1.0f);

  voice->Play({Clip("num.1", low), Clip("num.1", low), Clip("num.1", low)}, 1.0f);
  EXPECT_TRUE(WaitFor([&] { return voice->GainOf(1) <= VoiceChannel::kDuckedGain; }));
  voice->Stop();
  EXPECT_TRUE(WaitFor([&] { return voice->GainOf(1) == 1.0f; }));

  // After the bed is started again (which takes its effect away), it still ducks.
  Mix_HaltChannel(1);
  ASSERT_EQ(Mix_PlayChannel(1, bed, -1), 1);
  voice->DuckUnderVoice(1);
  voice->Play({Clip("num.1", low), Clip("num.1", low), Clip("num.1", low)}, 1.0f);
  EXPECT_TRUE(WaitFor([&] { return voice->GainOf(1) <= VoiceChannel::kDuckedGain; }));
  // And when the line ends by itself the music comes back.
  EXPECT_TRUE(WaitFor([&] { return !voice->Speaking() && voice->GainOf(1) == 1.0f; }));
  Mix_HaltChannel(1);
  Mix_FreeChunk(bed);
}

}  // namespace
