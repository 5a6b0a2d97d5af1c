#include "app/game_sounds.h"

#include <algorithm>
#include <utility>

#include "scene/audio/clip_synth.h"

namespace app {

GameSounds::GameSounds(std::unique_ptr<engine::backend::Audio> device)
    : device_(std::move(device)) {
  for (const scene::GameClipLength& clip : scene::GameClipLengths()) toMake_.push_back(clip.name);
}

void GameSounds::Shown() {
  if (shown_) return;
  shown_ = true;
  std::map<WaitKey, Waiting> waiting;
  waiting.swap(waiting_);
  for (const auto& [key, play] : waiting) {
    if (key.second) {
      PlayOneShot(key.first, play.clip, play.volume);
    } else {
      Play(key.first, play.clip, play.volume, play.loop);
    }
  }
}

bool GameSounds::MakeNext() {
  if (toMake_.empty()) return false;
  const std::string name = toMake_.front();
  LoadClip(scene::SynthesiseGameClip(name));
  return true;
}

bool GameSounds::Ready(const std::string& clip) {
  if (made_.count(clip)) return true;
  const bool ours = std::find(toMake_.begin(), toMake_.end(), clip) != toMake_.end();
  if (!ours) return true;  // not one of the game's: the device says what it makes of it
  if (!shown_) return false;
  LoadClip(scene::SynthesiseGameClip(clip));
  return true;
}

void GameSounds::LoadClip(const engine::backend::ClipData& clip) {
  device_->LoadClip(clip);
  made_.insert(clip.name);
  toMake_.erase(std::remove(toMake_.begin(), toMake_.end(), clip.name), toMake_.end());
}

void GameSounds::Play(int source, const std::string& clip, float volume, bool loop) {
  if (!Ready(clip)) {
    waiting_[{source, false}] = {clip, volume, loop};
    return;
  }
  waiting_.erase({source, false});
  device_->Play(source, clip, volume, loop);
}

void GameSounds::PlayOneShot(int source, const std::string& clip, float volume) {
  if (!Ready(clip)) {
    // Only the last sound asked of a source waits; a burst of effects before the first
    // picture would be stale by then anyway.
    waiting_[{source, true}] = {clip, volume, false};
    return;
  }
  device_->PlayOneShot(source, clip, volume);
}

void GameSounds::Stop(int source) {
  waiting_.erase({source, false});
  waiting_.erase({source, true});
  device_->Stop(source);
}

void GameSounds::SetVolume(int source, float volume) {
  for (bool oneShot : {false, true}) {
    auto it = waiting_.find({source, oneShot});
    if (it != waiting_.end()) it->second.volume = volume;
  }
  device_->SetVolume(source, volume);
}

}  // namespace app
