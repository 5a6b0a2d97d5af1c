#include "engine/backend/sdl/voice_channel.h"

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

namespace engine::backend::sdl {
namespace {

// The music goes down quickly when the voice starts and comes back more slowly after it, so
// that the first word is clear and the return is not a jump.
constexpr float kFallSeconds = 0.12f;
constexpr float kRiseSeconds = 0.45f;

int MixVolume(float volume) {
  return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
}

}  // namespace

VoiceChannel::VoiceChannel(int channel, Complain complain)
    : channel_(channel), complain_(std::move(complain)) {
  int frequency = 0;
  Uint16 format = 0;
  int channels = 0;
  if (Mix_QuerySpec(&frequency, &format, &channels) != 0 && frequency > 0 && channels > 0) {
    sixteenBit_ = format == AUDIO_S16SYS;
    const float samplesPerSecond = static_cast<float>(frequency) * static_cast<float>(channels);
    fallPerSample_ = (1 - kDuckedGain) / (kFallSeconds * samplesPerSecond);
    risePerSample_ = (1 - kDuckedGain) / (kRiseSeconds * samplesPerSecond);
  }
}

VoiceChannel::~VoiceChannel() {
  Mix_HaltChannel(channel_);
  for (const auto& [channel, bed] : beds_) Mix_UnregisterEffect(channel, DuckEffect);
  FreeLine();
  for (auto& [key, decoded] : decoded_) Mix_FreeChunk(decoded.chunk);
}

Mix_Chunk* VoiceChannel::Decode(const Audio::VoiceClip& clip) {
  auto known = decoded_.find(clip.key);
  if (known != decoded_.end()) {
    if (known->second.data == clip.data && known->second.size == clip.size) {
      return known->second.chunk;
    }
    Mix_FreeChunk(known->second.chunk);  // another bank's clip of that key
    decoded_.erase(known);
  }
  if (auto it = failed_.find(clip.key); it != failed_.end() && it->second == clip.data) {
    return nullptr;
  }
  Mix_Chunk* chunk = nullptr;
  if (clip.data && clip.size > 0 && clip.size <= INT_MAX) {
    SDL_RWops* bytes = SDL_RWFromConstMem(clip.data, static_cast<int>(clip.size));
    if (bytes) chunk = Mix_LoadWAV_RW(bytes, 1);
  }
  if (!chunk || chunk->alen == 0) {
    if (chunk) Mix_FreeChunk(chunk);
    failed_[clip.key] = clip.data;
    complain_("could not decode the voice clip " + clip.key + " (" + Mix_GetError() +
              "); it is left out");
    return nullptr;
  }
  failed_.erase(clip.key);
  decoded_[clip.key] = {clip.data, clip.size, chunk};
  return chunk;
}

void VoiceChannel::FreeLine() {
  if (lineChunk_) Mix_FreeChunk(lineChunk_);  // the samples are ours: only the chunk goes
  lineChunk_ = nullptr;
  lineSamples_.clear();
}

void VoiceChannel::Play(const std::vector<Audio::VoiceClip>& clips, float volume) {
  Stop();
  line_.clear();
  std::vector<Mix_Chunk*> chunks;
  for (const Audio::VoiceClip& clip : clips) {
    if (Mix_Chunk* chunk = Decode(clip)) {
      chunks.push_back(chunk);
      line_.push_back(clip.key);
    }
  }
  if (chunks.empty()) return;
  Mix_Chunk* said = chunks.front();
  if (chunks.size() > 1) {
    // Every decoded chunk is in the device's format already, so joining is copying.
    std::size_t total = 0;
    for (const Mix_Chunk* chunk : chunks) total += chunk->alen;
    if (total > UINT32_MAX) return;
    lineSamples_.reserve(total);
    for (const Mix_Chunk* chunk : chunks)
      lineSamples_.insert(lineSamples_.end(), chunk->abuf, chunk->abuf + chunk->alen);
    lineChunk_ = Mix_QuickLoad_RAW(lineSamples_.data(), static_cast<Uint32>(total));
    if (!lineChunk_) {
      complain_(std::string("could not join a line of the voice (") + Mix_GetError() + ")");
      lineSamples_.clear();
      return;
    }
    said = lineChunk_;
  }
  Mix_Volume(channel_, MixVolume(volume));
  speaking_->store(true);
  if (Mix_PlayChannel(channel_, said, 0) < 0) {
    speaking_->store(false);
    complain_(std::string("could not say a line of the voice (") + Mix_GetError() + ")");
    return;
  }
  // The effect does nothing to the voice; it is there to hear when the channel stops, which
  // the mixer tells it from its own thread (it is removed then).
  Mix_RegisterEffect(channel_, NoEffect, VoiceDone, speaking_.get());
  if (!Mix_Playing(channel_)) speaking_->store(false);  // over before the effect was there
}

void VoiceChannel::Stop() {
  Mix_HaltChannel(channel_);
  Mix_UnregisterAllEffects(channel_);
  speaking_->store(false);
  FreeLine();
}

void VoiceChannel::VoiceDone(int /*channel*/, void* speaking) {
  static_cast<std::atomic<bool>*>(speaking)->store(false);
}

void VoiceChannel::DuckUnderVoice(int channel) {
  if (!sixteenBit_) return;
  auto& bed = beds_[channel];
  if (!bed) {
    bed = std::make_unique<Bed>();
    bed->speaking = speaking_.get();
    bed->fallPerSample = fallPerSample_;
    bed->risePerSample = risePerSample_;
  }
  Mix_UnregisterEffect(channel, DuckEffect);  // never twice on one channel
  Mix_RegisterEffect(channel, DuckEffect, nullptr, bed.get());
}

float VoiceChannel::GainOf(int channel) const {
  auto it = beds_.find(channel);
  return it == beds_.end() ? 1.0f : it->second->gain.load();
}

// On the mixer's thread, on the samples of one looping channel before they are mixed.
void VoiceChannel::DuckEffect(int /*channel*/, void* stream, int length, void* data) {
  auto* bed = static_cast<Bed*>(data);
  const float target = bed->speaking->load(std::memory_order_relaxed) ? kDuckedGain : 1.0f;
  float gain = bed->gain.load(std::memory_order_relaxed);
  if (gain == 1.0f && target == 1.0f) return;
  auto* samples = static_cast<Sint16*>(stream);
  const int count = length / static_cast<int>(sizeof(Sint16));
  for (int i = 0; i < count; ++i) {
    if (gain > target) {
      gain = std::max(target, gain - bed->fallPerSample);
    } else if (gain < target) {
      gain = std::min(target, gain + bed->risePerSample);
    }
    samples[i] = static_cast<Sint16>(std::lrint(static_cast<float>(samples[i]) * gain));
  }
  bed->gain.store(gain, std::memory_order_relaxed);
}

}  // namespace engine::backend::sdl
