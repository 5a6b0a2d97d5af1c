/*
 * Keeps the text of each clip key and strings such texts into a caption. LoadVoiceWords fetches a
 * language's list, and Load parses it into locals that replace the members only after the last
 * line has passed. Join then looks up each key and sets the texts apart by the separator and glue
 * the list gave.
 */
#include "engine/services/voice_words.h"

#include "engine/services/resources.h"

namespace engine {

bool VoiceWords::Load(std::string_view text, std::string* error) {
  words_.clear();
  separator_ = " ";
  glue_.clear();
  std::unordered_map<std::string, std::string> words;
  std::string separator = " ";
  std::string glue;
  int lineNumber = 0;
  auto fail = [&](const std::string& why) {
    if (error) *error = "line " + std::to_string(lineNumber) + ": " + why;
    return false;
  };
  while (!text.empty()) {
    const auto newline = text.find('\n');
    std::string_view line = text.substr(0, newline);
    text = newline == std::string_view::npos ? std::string_view{} : text.substr(newline + 1);
    lineNumber++;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // Both settings start with '#', so they are read before the comment test below, which would
    // drop them.
    if (line == "#@join none") {
      separator.clear();
      continue;
    }
    if (line.substr(0, 7) == "#@glue ") {
      glue = std::string(line.substr(7));
      continue;
    }
    if (line.empty() || line.front() == '#') continue;
    const auto firstTab = line.find('\t');
    const auto lastTab = line.rfind('\t');
    if (firstTab == 0 || firstTab == std::string_view::npos) return fail("no key and words");
    std::string key(line.substr(0, firstTab));
    // Taking the last tab serves both layouts: a line of key, 0, 9 and "hi" gives "hi", and with
    // two fields the first and last tab are the same one.
    std::string said(line.substr(lastTab + 1));
    if (said.empty()) return fail("no words for " + key);
    if (!words.emplace(std::move(key), std::move(said)).second) return fail("a key twice");
  }
  if (words.empty()) {
    if (error) *error = "no words";
    return false;
  }
  words_ = std::move(words);
  separator_ = std::move(separator);
  glue_ = std::move(glue);
  return true;
}

// The pointer leads into the table, so it holds only until the next Load.
const std::string* VoiceWords::Find(std::string_view key) const {
  const auto it = words_.find(std::string(key));
  return it == words_.end() ? nullptr : &it->second;
}

std::string VoiceWords::Join(const std::vector<std::string>& clips) const {
  std::string out;
  for (const std::string& clip : clips) {
    const std::string* said = Find(clip);
    if (!said) continue;
    // A lone glued word ("مائة و") runs on into the next: "مائة وخمسة".
    const bool glued = !glue_.empty() && out.size() >= glue_.size() &&
                       out.compare(out.size() - glue_.size(), glue_.size(), glue_) == 0 &&
                       (out.size() == glue_.size() || out[out.size() - glue_.size() - 1] == ' ');
    // The glue must stand as a whole word at the end of the text so far: with glue "x", "a x"
    // takes the next text directly, while "ax" still gets the separator.
    if (!out.empty() && !glued) out += separator_;
    out += *said;
  }
  return out;
}

std::shared_ptr<const VoiceWords> LoadVoiceWords(const Resources& resources,
                                                 const std::string& language, std::string* error) {
  const std::string path = "voice/" + language + "/clips.tsv";
  auto text = resources.LoadFile(path);
  if (!text) {
    if (error) *error = "no " + path + " in the data folders";
    return nullptr;
  }
  auto words = std::make_shared<VoiceWords>();
  std::string why;
  if (!words->Load(*text, &why)) {
    if (error) *error = path + " " + why;
    return nullptr;
  }
  return words;
}

}  // namespace engine
