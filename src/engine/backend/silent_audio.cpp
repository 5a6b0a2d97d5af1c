#include "engine/backend/silent_audio.h"

namespace engine::backend {
namespace {

class SilentAudio final : public Audio {
 public:
  void LoadClip(const ClipData&) override {}
  void Play(int, const std::string&, float, bool) override {}
  void PlayOneShot(int, const std::string&, float) override {}
  void Stop(int) override {}
  void SetVolume(int, float) override {}
  bool Audible() const override { return false; }
};

}  // namespace

std::unique_ptr<Audio> MakeSilentAudio() {
  return std::make_unique<SilentAudio>();
}

}  // namespace engine::backend
