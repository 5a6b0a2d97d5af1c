// How soon a keyed digit is heard on the desktop's audio path: the time from the voice
// channel being handed a digit's clip (what the tap's frame does) to the first of its samples
// leaving the mixer, through SDL2_mixer opened as the game opens it (22050 Hz mono, its
// buffer) on SDL's dummy sound driver, which asks for buffers at the pace a card would. The
// clip is decoded then (a new channel each round, so nothing is kept), as on its first tap.
// What a real device adds after the mixer (its own queue) is not in the figure.
//
//   voice_latency BANK_DIR [ROUNDS] [LANG] [BUFFER]   prints one line per figure, key=value
// BUFFER is the mixer's buffer in samples (the game's by default), to compare others with it.
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "engine/backend/backend.h"
#include "engine/backend/sdl/voice_channel.h"
#include "engine/services/voice_bank.h"
#include "voice/bank_reading.h"

namespace {

using Clock = std::chrono::steady_clock;

std::atomic<bool> gWaiting{false};
std::atomic<long long> gHeardAt{0};

long long Now() {
  return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now().time_since_epoch())
      .count();
}

// The mixer's output, on its own thread: the first buffer with sound in it after a play.
void PostMix(void*, Uint8* stream, int length) {
  if (!gWaiting.load()) return;
  const auto* samples = reinterpret_cast<const Sint16*>(stream);
  for (int i = 0; i < length / 2; ++i) {
    if (samples[i] != 0) {
      gHeardAt.store(Now());
      gWaiting.store(false);
      return;
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: voice_latency BANK_DIR [ROUNDS] [LANG] [BUFFER]\n");
    return 2;
  }
  const std::string dir = argv[1];
  const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
  const std::string lang = argc > 3 ? argv[3] : "en";
  const int buffer = argc > 4 ? std::atoi(argv[4]) : engine::backend::kMixerBufferSamples;
  SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
      Mix_OpenAudio(engine::backend::kSampleRate, AUDIO_S16SYS, 1, buffer) != 0 ||
      !(Mix_Init(MIX_INIT_OPUS) & MIX_INIT_OPUS)) {
    std::fprintf(stderr, "voice_latency: no mixer with Opus (%s)\n", SDL_GetError());
    return 1;
  }
  Mix_AllocateChannels(4);
  Mix_SetPostMix(PostMix, nullptr);
  engine::VoiceBank bank;
  std::string error;
  if (!bank.Load(bench::ReadWhole(dir + "/" + lang + ".index"),
                 bench::ReadWhole(dir + "/" + lang + ".bank"), &error)) {
    std::fprintf(stderr, "voice_latency: %s\n", error.c_str());
    return 1;
  }
  std::vector<double> heard;   // ms from the play to the first samples mixed
  std::vector<double> handed;  // ms the play call itself took (the decoding)
  for (int round = 0; round < rounds; ++round) {
    for (int digit = 0; digit <= 9; ++digit) {
      const std::string key = "num." + std::to_string(digit);
      const engine::VoiceBank::Clip* clip = bank.Find(key);
      if (!clip) {
        std::fprintf(stderr, "voice_latency: no %s in the bank\n", key.c_str());
        return 1;
      }
      engine::backend::sdl::VoiceChannel channel(0, [](const std::string&) {});
      // A random moment within the mixer's buffer, as a tap falls.
      std::this_thread::sleep_for(std::chrono::microseconds(
          std::rand() % (buffer * 1000000 / engine::backend::kSampleRate)));
      gWaiting.store(true);
      const long long start = Now();
      channel.Play({{key, bank.Data(*clip), clip->size}}, 1.0f);
      handed.push_back((Now() - start) / 1000.0);
      const long long giveUp = start + 1000000;
      while (gWaiting.load() && Now() < giveUp)
        std::this_thread::sleep_for(std::chrono::microseconds(200));
      if (gWaiting.load()) {
        std::fprintf(stderr, "voice_latency: %s was never heard\n", key.c_str());
        return 1;
      }
      heard.push_back((gHeardAt.load() - start) / 1000.0);
      channel.Stop();
      std::this_thread::sleep_for(std::chrono::milliseconds(60));
    }
  }
  std::printf("plays=%zu buffer=%d buffer_ms=%.1f\n", heard.size(), buffer,
              buffer * 1000.0 / engine::backend::kSampleRate);
  std::printf("decode_ms median=%.3f max=%.3f\n", bench::Percentile(handed, 0.5),
              bench::Percentile(handed, 1));
  std::printf("heard_ms median=%.1f p90=%.1f max=%.1f\n", bench::Percentile(heard, 0.5),
              bench::Percentile(heard, 0.9), bench::Percentile(heard, 1));
  Mix_CloseAudio();
  SDL_Quit();
  return 0;
}
