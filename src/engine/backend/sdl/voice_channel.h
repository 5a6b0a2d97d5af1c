#pragma once
// The voice's own mixer channel: a clip is decoded the first time it is said and kept by its
// key, a line's clips are said one after another, a new line cuts the one before, and the
// looping channels (the music, the clock's tick) duck under the voice while it speaks.
#include <SDL_mixer.h>

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/backend.h"

namespace engine::backend::sdl {

class VoiceChannel {
 public:
  using Complain = std::function<void(const std::string&)>;
  // The loudness, as a gain, of a ducked channel: about 9 dB down.
  static constexpr float kDuckedGain = 0.35f;

  // `channel` is a mixer channel of its own; the mixer is open. Faults (a clip that does not
  // decode) go to `complain`, once per clip.
  VoiceChannel(int channel, Complain complain);
  ~VoiceChannel();
  VoiceChannel(const VoiceChannel&) = delete;
  VoiceChannel& operator=(const VoiceChannel&) = delete;

  // Cuts whatever is being said and says the clips in turn; a clip that does not decode is
  // left out of the line.
  void Play(const std::vector<Audio::VoiceClip>& clips, float volume);
  void Stop();

  // A channel that has just started a looping clip: it ducks while the voice speaks. Its
  // mixer effect goes when the channel stops; call again after each start.
  void DuckUnderVoice(int channel);

  bool Speaking() const { return speaking_->load(); }
  // The keys of the clips in the line said last (those that decoded), in order.
  const std::vector<std::string>& Line() const { return line_; }
  std::size_t Decoded() const { return decoded_.size(); }
  // The gain a looping channel is at now (1 when it is not ducked).
  float GainOf(int channel) const;

 private:
  struct Bed {
    const std::atomic<bool>* speaking = nullptr;
    std::atomic<float> gain{1};
    float fallPerSample = 0;
    float risePerSample = 0;
  };
  static void DuckEffect(int channel, void* stream, int length, void* bed);
  static void VoiceDone(int channel, void* speaking);
  static void NoEffect(int, void*, int, void*) {}

  Mix_Chunk* Decode(const Audio::VoiceClip& clip);
  void FreeLine();

  int channel_;
  Complain complain_;
  bool sixteenBit_ = false;  // the device's samples; ducking works on 16-bit ones
  float fallPerSample_ = 0;
  float risePerSample_ = 0;
  // Read by the mixer's thread: set when a line starts, cleared when the channel stops.
  std::unique_ptr<std::atomic<bool>> speaking_ = std::make_unique<std::atomic<bool>>(false);
  // By key, with the bytes each came from: a clip of the same key from another bank (the
  // player changed the language) is decoded again.
  struct DecodedClip {
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;
    Mix_Chunk* chunk = nullptr;
  };
  std::map<std::string, DecodedClip> decoded_;
  std::map<std::string, const std::uint8_t*> failed_;
  std::map<int, std::unique_ptr<Bed>> beds_;
  std::vector<std::string> line_;
  // A line of several clips plays as one chunk over their samples joined.
  std::vector<Uint8> lineSamples_;
  Mix_Chunk* lineChunk_ = nullptr;
};

}  // namespace engine::backend::sdl
