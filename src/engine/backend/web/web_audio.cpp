#include "engine/backend/web/web_front_end.h"

// In js/web_audio.js.
extern "C" {
void ttAudioInit(int rate);
void ttAudioLoadClip(const char* name, const std::int16_t* samples, int count);
void ttAudioPlay(int source, const char* clip, float volume, int loop);
void ttAudioOneShot(int source, const char* clip, float volume);
void ttAudioStop(int source);
void ttAudioSetVolume(int source, float volume);
void ttAudioSuspend(int on);
void ttAudioClose();
void ttAudioVoiceClip(const char* key, const std::uint8_t* data, int size);
void ttAudioVoiceSay(float volume);
void ttAudioVoiceStop();
}

namespace engine::backend::web {
namespace {

// The voices live in the page; this only forwards. Clips are copied once at load; the spoken
// voice's clips when they are first said.
class WebAudio final : public Audio {
 public:
  WebAudio() { ttAudioInit(kSampleRate); }
  // The device goes away with the game, as the desktop's closes with its program: what still
  // sounds stops, and the clips are let go.
  ~WebAudio() override { ttAudioClose(); }
  void LoadClip(const ClipData& clip) override {
    ttAudioLoadClip(clip.name.c_str(), clip.samples.data(), static_cast<int>(clip.samples.size()));
  }
  void Play(int source, const std::string& clip, float volume, bool loop) override {
    ttAudioPlay(source, clip.c_str(), Clamp(volume), loop ? 1 : 0);
  }
  void PlayOneShot(int source, const std::string& clip, float volume) override {
    ttAudioOneShot(source, clip.c_str(), Clamp(volume));
  }
  void Stop(int source) override { ttAudioStop(source); }
  void SetVolume(int source, float volume) override { ttAudioSetVolume(source, Clamp(volume)); }
  // The bytes are read where they lie in the bank, and copied by the page only when a clip is
  // first decoded.
  void PlayVoice(const std::vector<VoiceClip>& clips, float volume) override {
    for (const VoiceClip& clip : clips)
      ttAudioVoiceClip(clip.key.c_str(), clip.data, static_cast<int>(clip.size));
    ttAudioVoiceSay(Clamp(volume));
  }
  void StopVoice() override { ttAudioVoiceStop(); }
  // In the background (a hidden page) nothing is heard; it all goes on where it was.
  void SetSuspended(bool suspended) override { ttAudioSuspend(suspended ? 1 : 0); }

 private:
  static float Clamp(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
};

}  // namespace

std::unique_ptr<Audio> MakeWebAudio() {
  return std::make_unique<WebAudio>();
}

}  // namespace engine::backend::web
