#include "engine/backend/web/web_front_end.h"

// In js/web_audio.js.
extern "C" {
void ttAudioInit(int rate);
void ttAudioLoadClip(const char* name, const std::int16_t* samples, int count);
void ttAudioPlay(int source, const char* clip, float volume, int loop);
void ttAudioOneShot(int source, const char* clip, float volume);
void ttAudioStop(int source);
void ttAudioSetVolume(int source, float volume);
void ttAudioClose();
}

namespace engine::backend::web {
namespace {

// The voices live in the page; this only forwards. Clips are copied once at load.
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

 private:
  static float Clamp(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
};

}  // namespace

std::unique_ptr<Audio> MakeWebAudio() {
  return std::make_unique<WebAudio>();
}

}  // namespace engine::backend::web
