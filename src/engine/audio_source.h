#pragma once
#include <string>

#include "engine/component.h"

namespace engine {

// A voice: one clip at a time (restarted by Play), plus one-shots that overlap. Plays in real
// time, whatever the game's time scale.
class AudioSource : public Behaviour<AudioSource> {
 public:
  static constexpr const char* kTypeName = "AudioSource";
  std::string clip;
  bool loop = false;

  float volume() const { return volume_; }
  void SetVolume(float volume);
  // A grown-up's share of every volume set (0..1): the device hears volume times gain, while
  // volume() stays what the game set.
  float gain() const { return gain_; }
  void SetGain(float gain);
  void Play();
  void PlayOneShot(const std::string& clipName);
  void Stop();
  bool isPlaying() const;
  const std::string& lastOneShot() const { return lastOneShot_; }

  void Awake() override;
  void OnDestroy() override;

  // Clip lengths in seconds, for telling whether a clip still plays when no device reports it.
  static void SetClipLength(const std::string& name, double seconds);
  static double ClipLength(const std::string& name);

 private:
  int id_ = -1;
  float volume_ = 1;
  float gain_ = 1;
  float Heard() const { return volume_ * gain_; }
  bool playing_ = false;
  double endsAt_ = 0;
  double oneShotEndsAt_ = 0;
  std::string lastOneShot_;
};

}  // namespace engine
