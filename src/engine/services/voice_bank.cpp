#include "engine/services/voice_bank.h"

#include <charconv>

namespace engine {
namespace {

// One field of a tab-separated line; advances `rest` past it and its tab.
std::string_view NextField(std::string_view& rest) {
  auto tab = rest.find('\t');
  std::string_view field = rest.substr(0, tab);
  rest = tab == std::string_view::npos ? std::string_view{} : rest.substr(tab + 1);
  return field;
}

bool ParseNumber(std::string_view text, std::uint32_t& out) {
  if (text.empty()) return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc{} && end == text.data() + text.size();
}

}  // namespace

// The index is text, one clip a line: key TAB offset TAB size TAB words. Lines that start
// with '#' say what made the bank.
bool VoiceBank::Load(std::string_view index, std::string bytes, std::string* error) {
  clips_.clear();
  bytes_.clear();
  std::unordered_map<std::string, Clip> clips;
  int lineNumber = 0;
  auto fail = [&](const std::string& why) {
    if (error) *error = "voice index line " + std::to_string(lineNumber) + ": " + why;
    return false;
  };
  while (!index.empty()) {
    auto newline = index.find('\n');
    std::string_view line = index.substr(0, newline);
    index = newline == std::string_view::npos ? std::string_view{} : index.substr(newline + 1);
    lineNumber++;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == '#') continue;
    std::string_view rest = line;
    std::string key(NextField(rest));
    Clip clip;
    if (key.empty()) return fail("no key");
    if (!ParseNumber(NextField(rest), clip.offset)) return fail("bad offset");
    if (!ParseNumber(NextField(rest), clip.size) || clip.size == 0) return fail("bad size");
    clip.words = std::string(rest);
    if (clip.offset > bytes.size() || clip.size > bytes.size() - clip.offset) {
      return fail("clip outside the bank");
    }
    if (!clips.emplace(std::move(key), std::move(clip)).second) return fail("key twice");
  }
  clips_ = std::move(clips);
  bytes_ = std::move(bytes);
  return true;
}

const VoiceBank::Clip* VoiceBank::Find(std::string_view key) const {
  auto it = clips_.find(std::string(key));
  return it == clips_.end() ? nullptr : &it->second;
}

}  // namespace engine
