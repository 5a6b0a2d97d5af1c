#pragma once
// The game's voice: lines said on one channel, a new line cutting the one before, and the
// last lines kept as captions for grown-ups and scripts.
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/backend.h"
#include "engine/services/voice_bank.h"
#include "engine/services/voice_words.h"

namespace engine {

class Voice {
 public:
  struct Caption {
    long long frame = 0;
    std::string key;    // what the line means: "Digit", "Price", "Prompt.Bag"
    std::string words;  // what is heard: "twelve dollars"
  };
  static constexpr std::size_t kCaptionsKept = 20;

  // Says `words` as the bank's clips `clipKeys`, one after another, cutting whatever was being
  // said. Recorded as a caption while the voice is on, whether or not a device plays it (a
  // headless run has none) and whether or not the bank holds the clips (missing ones are
  // skipped). With the voice off nothing is said or recorded.
  void Say(const std::string& key, const std::vector<std::string>& clipKeys, std::string words);
  void Stop();

  void SetOn(bool on);
  bool On() const { return on_; }
  void SetVolume(float volume) { volume_ = volume; }
  float Volume() const { return volume_; }

  // The front end hands the bank over when it has it (in the page, after the first picture).
  void SetBank(std::shared_ptr<const VoiceBank> bank) { bank_ = std::move(bank); }
  bool HasBank() const { return bank_ && !bank_->Empty(); }
  // The words of the language's clips, for the captions of every language but English (none:
  // the game's own English words).
  void SetWords(std::shared_ptr<const VoiceWords> words) { words_ = std::move(words); }
  const VoiceWords* Words() const { return words_.get(); }
  void SetAudio(backend::Audio* audio) { audio_ = audio; }
  void SetFrame(long long frame) { frame_ = frame; }

  const std::deque<Caption>& Captions() const { return captions_; }

 private:
  std::shared_ptr<const VoiceBank> bank_;
  std::shared_ptr<const VoiceWords> words_;
  backend::Audio* audio_ = nullptr;
  std::deque<Caption> captions_;
  long long frame_ = 0;
  float volume_ = 1;
  bool on_ = true;
};

}  // namespace engine
