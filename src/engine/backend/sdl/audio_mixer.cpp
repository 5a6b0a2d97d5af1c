#include "engine/backend/sdl/audio_mixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <string>

#include "engine/backend/sdl/alsa_quiet.h"
#include "engine/backend/sdl/sdl_init.h"
#include "engine/backend/sdl/voice_channel.h"
#include "engine/backend/sdl/wav_memory.h"
#include "engine/backend/silent_audio.h"

namespace engine::backend::sdl {
namespace {

// Each source owns one main channel (Play) and a pool for overlapping one-shots.
constexpr int kPoolSize = 8;
constexpr int kChannelsPerSource = 1 + kPoolSize;
constexpr int kMaxSources = 64;
// Channel 0 is the voice's; the sources' channels follow it.
constexpr int kVoiceChannel = 0;
constexpr int kFirstSourceChannel = 1;

int MixVolume(float volume) {
  return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
}

class MixerAudio final : public Audio {
 public:
  explicit MixerAudio(bool decodesOpus) {
    Mix_AllocateChannels(kFirstSourceChannel);
    Mix_ReserveChannels(kFirstSourceChannel);
    voice_ = std::make_unique<VoiceChannel>(kVoiceChannel,
                                            [this](const std::string& text) { Complain(text); });
    if (!decodesOpus) Complain("this SDL2_mixer cannot decode Opus; the voice is silent");
  }

  ~MixerAudio() override {
    Mix_HaltChannel(-1);
    voice_.reset();
    for (auto& [name, chunk] : clips_) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  void LoadClip(const ClipData& clip) override {
    const auto wav = MakeWav(clip.samples, kSampleRate);
    Mix_Chunk* chunk =
        Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
    if (!chunk) {
      Complain("could not load sound " + clip.name + " (" + Mix_GetError() + ")");
      return;
    }
    auto it = clips_.find(clip.name);
    if (it != clips_.end()) {
      Mix_FreeChunk(it->second);  // halts any channel still playing it
      it->second = chunk;
    } else {
      clips_.emplace(clip.name, chunk);
    }
  }

  void Play(int source, const std::string& clip, float volume, bool loop) override {
    Mix_Chunk* chunk = Find(clip);
    const Source* s = SourceFor(source);
    if (!chunk || !s) return;
    Mix_HaltChannel(s->first);
    Mix_Volume(s->first, MixVolume(volume));
    // What loops is a bed under the game (the music, the clock): it ducks under the voice.
    if (Mix_PlayChannel(s->first, chunk, loop ? -1 : 0) >= 0 && loop) {
      voice_->DuckUnderVoice(s->first);
    }
    if (suspended_) Mix_Pause(s->first);
  }

  void PlayOneShot(int source, const std::string& clip, float volume) override {
    Mix_Chunk* chunk = Find(clip);
    Source* s = SourceFor(source);
    if (!chunk || !s) return;
    // A free pool channel if there is one, else the one started longest ago.
    int channel = -1;
    for (int i = 0; i < kPoolSize && channel < 0; ++i) {
      const int candidate = s->first + 1 + (s->nextShot + i) % kPoolSize;
      if (!Mix_Playing(candidate)) channel = candidate;
    }
    if (channel < 0) channel = s->first + 1 + s->nextShot;
    s->nextShot = (channel - s->first) % kPoolSize;
    Mix_HaltChannel(channel);
    Mix_Volume(channel, MixVolume(volume));
    Mix_PlayChannel(channel, chunk, 0);
    if (suspended_) Mix_Pause(channel);
  }

  void Stop(int source) override {
    auto it = sources_.find(source);
    if (it == sources_.end()) return;
    for (int i = 0; i < kChannelsPerSource; ++i) Mix_HaltChannel(it->second.first + i);
  }

  void SetVolume(int source, float volume) override {
    const Source* s = SourceFor(source);
    if (!s) return;
    for (int i = 0; i < kChannelsPerSource; ++i) Mix_Volume(s->first + i, MixVolume(volume));
  }

  void PlayVoice(const std::vector<VoiceClip>& clips, float volume) override {
    voice_->Play(clips, volume);
    if (suspended_) Mix_Pause(kVoiceChannel);
  }
  void StopVoice() override { voice_->Stop(); }

  // Every channel holds where it is; one started meanwhile starts held.
  void SetSuspended(bool suspended) override {
    suspended_ = suspended;
    if (suspended)
      Mix_Pause(-1);
    else
      Mix_Resume(-1);
  }

 private:
  struct Source {
    int first = 0;     // the main channel; the pool follows it
    int nextShot = 0;  // pool index to try first
  };

  Source* SourceFor(int source) {
    auto it = sources_.find(source);
    if (it != sources_.end()) return &it->second;
    const int count = static_cast<int>(sources_.size());
    if (count >= kMaxSources) {
      Complain("too many sound sources; source " + std::to_string(source) + " is silent");
      return nullptr;
    }
    const int needed = kFirstSourceChannel + (count + 1) * kChannelsPerSource;
    if (Mix_AllocateChannels(needed) < needed) {
      Complain("could not mix more sound channels");
      return nullptr;
    }
    const int first = kFirstSourceChannel + count * kChannelsPerSource;
    return &sources_.emplace(source, Source{first, 0}).first->second;
  }

  Mix_Chunk* Find(const std::string& clip) {
    auto it = clips_.find(clip);
    if (it != clips_.end()) return it->second;
    Complain("no sound named " + clip);
    return nullptr;
  }

  // Each distinct complaint once: a missing sound must not flood the log every frame.
  void Complain(const std::string& text) {
    if (complained_.insert(text).second) std::fprintf(stderr, "tinytill: %s\n", text.c_str());
  }

  std::map<std::string, Mix_Chunk*> clips_;
  std::map<int, Source> sources_;
  std::set<std::string> complained_;
  std::unique_ptr<VoiceChannel> voice_;
  bool suspended_ = false;
};

}  // namespace

std::unique_ptr<Audio> MakeSdlAudio() {
  QuietAlsaErrors();
  if (!InitSubsystem(SDL_INIT_AUDIO)) {
    std::fprintf(stderr, "tinytill: no sound device (%s); playing silently\n", SDL_GetError());
    return MakeSilentAudio();
  }
  // The device runs at the clips' own rate and in mono, as they are made: nothing is
  // resampled at load and every clip stays its own size in memory.
  if (Mix_OpenAudio(kSampleRate, AUDIO_S16SYS, 1, kMixerBufferSamples) != 0) {
    std::fprintf(stderr, "tinytill: no sound device (%s); playing silently\n", Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return MakeSilentAudio();
  }
  // The voice's clips are Ogg Opus; the decoder is loaded now, no clip is decoded yet.
  const int decoders = Mix_Init(MIX_INIT_OGG | MIX_INIT_OPUS);
  return std::make_unique<MixerAudio>((decoders & MIX_INIT_OPUS) != 0);
}

}  // namespace engine::backend::sdl
