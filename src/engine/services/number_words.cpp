#include "engine/services/number_words.h"

#include <charconv>

namespace engine {

bool NumberWords::Load(std::string_view text, std::string* error) {
  words_.clear();
  std::vector<std::string> words(kLargest + 1);
  std::vector<bool> seen(kLargest + 1, false);
  int lineNumber = 0;
  auto fail = [&](const std::string& why) {
    if (error) *error = "numbers line " + std::to_string(lineNumber) + ": " + why;
    return false;
  };
  while (!text.empty()) {
    auto newline = text.find('\n');
    std::string_view line = text.substr(0, newline);
    text = newline == std::string_view::npos ? std::string_view{} : text.substr(newline + 1);
    lineNumber++;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == '#') continue;
    auto tab = line.find('\t');
    if (tab == std::string_view::npos) return fail("no tab");
    int n = -1;
    auto [end, ec] = std::from_chars(line.data(), line.data() + tab, n);
    if (ec != std::errc{} || end != line.data() + tab || n < 0 || n > kLargest) {
      return fail("not a number from 0 to 999");
    }
    if (seen[n]) return fail("number twice");
    std::string_view said = line.substr(tab + 1);
    if (said.empty()) return fail("no words");
    seen[n] = true;
    words[n] = std::string(said);
  }
  for (int n = 0; n <= kLargest; ++n) {
    if (!seen[n]) {
      if (error) *error = "numbers: no words for " + std::to_string(n);
      return false;
    }
  }
  words_ = std::move(words);
  return true;
}

std::optional<std::string> NumberWords::Words(int n) const {
  if (words_.empty() || n < 0 || n > kLargest) return std::nullopt;
  return words_[n];
}

int NumberWords::Number(std::string_view words) const {
  for (int n = 0; n < static_cast<int>(words_.size()); ++n) {
    if (words_[n] == words) return n;
  }
  return -1;
}

}  // namespace engine
