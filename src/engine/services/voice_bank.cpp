/*
 * Reads a language's index and bank bytes into a table, so that a key leads to a slice of one byte
 * string. LoadVoiceBank picks the folder and hands both to Load, which parses into a local table
 * and fills the members only once every line has passed. Clip bounds are checked there; Data adds
 * the offset with no check of its own, so it must get a clip of the same bank.
 */
#include "engine/services/voice_bank.h"

#include <charconv>
#include <filesystem>

#include "engine/services/resources.h"

namespace engine {
namespace {

// One field of a tab-separated line; advances `rest` past it and its tab.
std::string_view NextField(std::string_view& rest) {
  auto tab = rest.find('\t');
  std::string_view field = rest.substr(0, tab);
  // With no tab left, the field is all that remains and `rest` becomes empty. A line cut short
  // therefore gives empty number fields, which ParseNumber refuses.
  rest = tab == std::string_view::npos ? std::string_view{} : rest.substr(tab + 1);
  return field;
}

bool ParseNumber(std::string_view text, std::uint32_t& out) {
  if (text.empty()) return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  // Parsing stops quietly at the first character that is not a digit, so the end must be reached
  // too: "12x" is refused.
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
    // Subtracting avoids a 32-bit sum that could wrap: with 100 bytes, offset 90 and size 20 fail
    // because 20 > 10. The first test keeps the subtraction from going below zero.
    if (clip.offset > bytes.size() || clip.size > bytes.size() - clip.offset) {
      return fail("clip outside the bank");
    }
    if (!clips.emplace(std::move(key), std::move(clip)).second) return fail("key twice");
  }
  if (clips.empty()) {
    if (error) *error = "voice index: no clips";
    return false;
  }
  clips_ = std::move(clips);
  bytes_ = std::move(bytes);
  return true;
}

const VoiceBank::Clip* VoiceBank::Find(std::string_view key) const {
  auto it = clips_.find(std::string(key));
  return it == clips_.end() ? nullptr : &it->second;
}

std::shared_ptr<const VoiceBank> LoadVoiceBank(const Resources& resources,
                                               const std::string& language, std::string* error) {
  auto fail = [&](const std::string& why) -> std::shared_ptr<const VoiceBank> {
    if (error) *error = why;
    return nullptr;
  };
  // The first folder holding the index is the bank's: the two are made together.
  for (const std::string& dir : resources.DataDirs()) {
    const std::filesystem::path folder = std::filesystem::path(dir) / "voice";
    const std::string indexPath = (folder / (language + ".index")).string();
    auto index = resources.ReadPath(indexPath);
    // Only an index that cannot be read moves the search on; after that, a fault in the pair ends
    // it.
    if (!index) continue;
    const std::string bankPath = (folder / (language + ".bank")).string();
    auto bytes = resources.ReadPath(bankPath);
    if (!bytes) return fail("could not read " + bankPath);
    auto bank = std::make_shared<VoiceBank>();
    std::string why;
    if (!bank->Load(*index, std::move(*bytes), &why)) return fail(indexPath + ": " + why);
    return bank;
  }
  return fail("no voice/" + language + ".index in the data folders");
}

}  // namespace engine
