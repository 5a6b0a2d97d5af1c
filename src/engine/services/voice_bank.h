#pragma once
// A language's voice bank: every spoken clip, encoded, in one file, and an index that says
// where each clip lies and what it says. The bank is only read; clips are decoded by the
// front end when they are first played.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

class VoiceBank {
 public:
  struct Clip {
    std::uint32_t offset = 0;
    std::uint32_t size = 0;
    std::string words;
  };

  // Takes the index text and the bank's bytes. On any fault (a line that does not parse, a
  // clip outside the bank, a key twice, no clip at all) the bank stays empty, `error` says why
  // and false comes back: the game then plays on without a voice. A clip's own bytes are the
  // front end's to judge: one that does not decode is left out when it is said.
  bool Load(std::string_view index, std::string bytes, std::string* error);

  bool Empty() const { return clips_.empty(); }
  std::size_t Count() const { return clips_.size(); }
  const Clip* Find(std::string_view key) const;
  const std::uint8_t* Data(const Clip& clip) const {
    return reinterpret_cast<const std::uint8_t*>(bytes_.data()) + clip.offset;
  }

 private:
  std::string bytes_;
  std::unordered_map<std::string, Clip> clips_;
};

class Resources;

// Reads voice/<language>.index and voice/<language>.bank from the first of the data folders
// that holds the index (the two are made together). None, and `error` says why, when they are
// missing, unreadable or do not agree.
std::shared_ptr<const VoiceBank> LoadVoiceBank(const Resources& resources,
                                               const std::string& language, std::string* error);

}  // namespace engine
