/*
 * Turns a line into a caption first and then, when there is a device and a bank, into clips for
 * the audio backend.
 */
#include "engine/services/voice.h"

namespace engine {

void Voice::Say(const std::string& key, const std::vector<std::string>& clipKeys,
                std::string words) {
  if (!on_) return;
  captions_.push_back({frame_, key, std::move(words)});
  while (captions_.size() > kCaptionsKept) captions_.pop_front();
  if (!audio_ || !HasBank()) return;
  std::vector<backend::Audio::VoiceClip> clips;
  for (const auto& clipKey : clipKeys) {
    if (const auto* clip = bank_->Find(clipKey)) {
      clips.push_back({clipKey, bank_->Data(*clip), clip->size});
    }
  }
  // A line with none of its clips in the bank leaves the one already playing uncut.
  if (clips.empty()) return;
  audio_->PlayVoice(clips, volume_);
}

void Voice::Stop() {
  if (audio_) audio_->StopVoice();
}

void Voice::SetOn(bool on) {
  if (on_ && !on) Stop();
  on_ = on;
}

}  // namespace engine
