#include "engine/audio_source.h"

#include <unordered_map>

#include "engine/scene.h"

namespace engine {

namespace {
std::unordered_map<std::string, double>& Lengths() {
  static std::unordered_map<std::string, double> lengths;
  return lengths;
}
int gNextSource = 0;
}  // namespace

void AudioSource::SetClipLength(const std::string& name, double seconds) {
  Lengths()[name] = seconds;
}

double AudioSource::ClipLength(const std::string& name) {
  auto it = Lengths().find(name);
  return it == Lengths().end() ? 0.0 : it->second;
}

void AudioSource::Awake() {
  if (id_ < 0) id_ = gNextSource++;
}

void AudioSource::OnDestroy() {
  if (auto* a = scene().audio) a->Stop(id_);
}

void AudioSource::SetVolume(float volume) {
  volume_ = volume < 0 ? 0 : (volume > 1 ? 1 : volume);
  if (attached() && id_ >= 0)
    if (auto* a = scene().audio) a->SetVolume(id_, Heard());
}

void AudioSource::SetGain(float gain) {
  gain_ = gain < 0 ? 0 : (gain > 1 ? 1 : gain);
  SetVolume(volume_);
}

void AudioSource::Play() {
  if (id_ < 0) id_ = gNextSource++;
  playing_ = !clip.empty();
  endsAt_ = scene().time().unscaledTime + ClipLength(clip);
  if (auto* a = scene().audio) {
    if (playing_)
      a->Play(id_, clip, Heard(), loop);
    else
      a->Stop(id_);
  }
}

void AudioSource::PlayOneShot(const std::string& clipName) {
  if (id_ < 0) id_ = gNextSource++;
  lastOneShot_ = clipName;
  oneShotEndsAt_ = std::max(oneShotEndsAt_, scene().time().unscaledTime + ClipLength(clipName));
  if (auto* a = scene().audio) a->PlayOneShot(id_, clipName, Heard());
}

void AudioSource::Stop() {
  playing_ = false;
  oneShotEndsAt_ = 0;
  if (id_ >= 0)
    if (auto* a = scene().audio) a->Stop(id_);
}

bool AudioSource::isPlaying() const {
  double now = scene().time().unscaledTime;
  if (playing_ && (loop || now < endsAt_)) return true;
  return now < oneShotEndsAt_;
}

}  // namespace engine
