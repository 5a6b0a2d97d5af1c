#pragma once
// The game's sound clips, made when they are first needed rather than all before the first
// picture: making them takes longer than everything else at start-up. Plays of a clip not made
// yet wait (music) until the first frame is on screen; after that a clip asked for is made at
// once, and the rest are made one a frame in the background of play.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/backend/backend.h"

namespace app {

class GameSounds final : public engine::backend::Audio {
 public:
  explicit GameSounds(std::unique_ptr<engine::backend::Audio> device);

  // The first picture is on screen: waiting plays start, clips may be made from now on.
  void Shown();
  // Makes one clip nobody has asked for yet; false once all are made.
  bool MakeNext();
  bool AllMade() const { return toMake_.empty(); }

  void LoadClip(const engine::backend::ClipData& clip) override;
  void Play(int source, const std::string& clip, float volume, bool loop) override;
  void PlayOneShot(int source, const std::string& clip, float volume) override;
  void Stop(int source) override;
  void SetVolume(int source, float volume) override;
  bool Audible() const override { return device_->Audible(); }
  void PlayVoice(const std::vector<engine::backend::Audio::VoiceClip>& clips,
                 float volume) override {
    device_->PlayVoice(clips, volume);
  }
  void StopVoice() override { device_->StopVoice(); }
  void SetSuspended(bool suspended) override { device_->SetSuspended(suspended); }

 private:
  struct Waiting {
    std::string clip;
    float volume;
    bool loop;
  };
  // A source's main voice (Play) and its one-shots wait apart, as they sound apart.
  using WaitKey = std::pair<int, bool>;  // source, one-shot
  // Makes the clip now if it is the game's and not made yet; false while making must wait.
  bool Ready(const std::string& clip);

  std::unique_ptr<engine::backend::Audio> device_;
  std::vector<std::string> toMake_;  // in the order they are made in the background
  std::set<std::string> made_;
  std::map<WaitKey, Waiting> waiting_;  // the last of each asked before the first picture
  bool shown_ = false;
};

}  // namespace app
