// How long the desktop takes to decode one voice clip the first time it is said: each clip of
// the bank decoded from its bytes as the voice channel does (SDL2_mixer, into the device's
// format), on SDL's dummy sound driver, over several rounds. Also the bank's reading and
// parsing, which is what start-up pays for the voice.
//
//   voice_decode BANK_DIR [ROUNDS] [RATE] [LANG]   prints one line per figure, key=value
// RATE is the device's (the game's 22050 by default); at Opus's own 48000 nothing is resampled.
// LANG is the bank's language (en by default).
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/backend/backend.h"
#include "engine/services/voice_bank.h"
#include "voice/bank_reading.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: voice_decode BANK_DIR [ROUNDS] [RATE] [LANG]\n");
    return 2;
  }
  const std::string dir = argv[1];
  const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
  const int rate = argc > 3 ? std::atoi(argv[3]) : engine::backend::kSampleRate;
  const std::string lang = argc > 4 ? argv[4] : "en";
  SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(rate, AUDIO_S16SYS, 1, 1024) != 0) {
    std::fprintf(stderr, "voice_decode: no mixer (%s)\n", SDL_GetError());
    return 1;
  }
  if (!(Mix_Init(MIX_INIT_OPUS) & MIX_INIT_OPUS)) {
    std::fprintf(stderr, "voice_decode: no Opus decoder\n");
    return 1;
  }
  std::vector<double> loads;
  engine::VoiceBank bank;
  std::vector<std::pair<std::string, const engine::VoiceBank::Clip*>> clips;
  for (int round = 0; round < rounds; ++round) {
    const auto t0 = Clock::now();
    std::string index = bench::ReadWhole(dir + "/" + lang + ".index");
    std::string bytes = bench::ReadWhole(dir + "/" + lang + ".bank");
    std::string error;
    if (!bank.Load(index, std::move(bytes), &error)) {
      std::fprintf(stderr, "voice_decode: %s\n", error.c_str());
      return 1;
    }
    loads.push_back(Ms(Clock::now() - t0));
    if (round == 0) {
      for (std::size_t at = 0; at < index.size();) {
        std::size_t end = index.find('\n', at);
        if (end == std::string::npos) end = index.size();
        std::string line = index.substr(at, end - at);
        at = end + 1;
        if (line.empty() || line[0] == '#') continue;
        std::string key = line.substr(0, line.find('\t'));
        clips.emplace_back(key, nullptr);
      }
    }
  }
  for (auto& [key, clip] : clips) clip = bank.Find(key);

  std::vector<double> perClip;  // each clip's median over the rounds
  std::vector<double> all;
  double worst = 0;
  std::string worstKey;
  double seconds = 0;
  std::string over;  // clips whose median passes 5 ms
  for (const auto& [key, clip] : clips) {
    std::vector<double> times;
    for (int round = 0; round < rounds; ++round) {
      const auto t0 = Clock::now();
      Mix_Chunk* chunk =
          Mix_LoadWAV_RW(SDL_RWFromConstMem(bank.Data(*clip), static_cast<int>(clip->size)), 1);
      const double ms = Ms(Clock::now() - t0);
      if (!chunk) {
        std::fprintf(stderr, "voice_decode: %s does not decode (%s)\n", key.c_str(),
                     Mix_GetError());
        return 1;
      }
      if (round == 0) seconds += chunk->alen / 2.0 / rate;
      Mix_FreeChunk(chunk);
      times.push_back(ms);
      all.push_back(ms);
    }
    const double median = bench::Percentile(times, 0.5);
    perClip.push_back(median);
    if (median > worst) worst = median, worstKey = key;
    if (median > 5.0) over += " " + key;
  }
  std::printf("clips=%zu rounds=%d device_hz=%d audio_s=%.1f\n", clips.size(), rounds, rate,
              seconds);
  std::printf("decode_ms median=%.3f p90=%.3f max_clip=%.3f (%s) max_any=%.3f\n",
              bench::Percentile(perClip, 0.5), bench::Percentile(perClip, 0.9), worst,
              worstKey.c_str(), bench::Percentile(all, 1.0));
  std::printf("over_5ms:%s\n", over.empty() ? " none" : over.c_str());
  std::printf("bank_load_ms median=%.3f\n", bench::Percentile(loads, 0.5));
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  return 0;
}
