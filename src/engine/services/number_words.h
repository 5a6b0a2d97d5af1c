#pragma once
// The numbers 0 to 999 in words in one language, read from the table the build makes from
// ICU's spell-out ("<n>\t<words>" a line, '#' lines say what made it).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class NumberWords {
 public:
  static constexpr int kLargest = 999;
  // False, with `error` saying why, unless every number from 0 to 999 has its words once;
  // the table is then left empty.
  bool Load(std::string_view text, std::string* error);
  bool Empty() const { return words_.empty(); }
  std::optional<std::string> Words(int n) const;
  // The number whose words these are, or -1.
  int Number(std::string_view words) const;

 private:
  std::vector<std::string> words_;
};

}  // namespace engine
