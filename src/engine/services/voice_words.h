#pragma once
// The words of a language's voice clips, by clip key, and how the language writes words one
// after another. Every language but English makes its captions from these (English's words are
// the game's own), so a run that hears nothing, a headless one, still writes what was said in
// the language that is on.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class Resources;

class VoiceWords {
 public:
  // Takes a clips list (key TAB words) or a bank's index (key TAB offset TAB size TAB words):
  // the words are the last field. "#@join none" says the words run on without spaces (Chinese);
  // "#@glue X" that a lone word X is written onto the word after it (Arabic's "and", و). Other
  // '#' lines are comments. On a line that does not parse, a key twice or no words at all it
  // stays empty, `error` says why and false comes back.
  bool Load(std::string_view text, std::string* error);

  bool Empty() const { return words_.empty(); }
  bool Has(std::string_view key) const { return Find(key) != nullptr; }
  const std::string* Find(std::string_view key) const;
  // The words of the clips, one after another as the language writes them; a clip without
  // words is left out.
  std::string Join(const std::vector<std::string>& clips) const;

 private:
  std::unordered_map<std::string, std::string> words_;
  std::string separator_ = " ";
  std::string glue_;
};

// Reads voice/<language>/clips.tsv from the data folders. None, and `error` says why, when it
// is missing or does not parse.
std::shared_ptr<const VoiceWords> LoadVoiceWords(const Resources& resources,
                                                 const std::string& language, std::string* error);

}  // namespace engine
