#pragma once
// One language's texts by what they mean, read from the catalogue the build compiles out of
// the translators' PO file: "<key>\t<text>" a line, with \n, \t and \\ escaped; '#' lines
// say what made it.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class Catalogue {
 public:
  // Reads every entry that parses; a line that does not is left out (its text then comes
  // from English) and named in `problems`.
  void Load(std::string_view text, std::vector<std::string>* problems);
  bool Empty() const { return texts_.empty(); }
  std::size_t Count() const { return texts_.size(); }
  const std::string* Find(std::string_view key) const;

 private:
  std::unordered_map<std::string, std::string> texts_;
};

// "{name}" in `text` replaced by `value`, every time it stands there.
std::string FillPlaceholder(std::string text, std::string_view name, std::string_view value);

}  // namespace engine
