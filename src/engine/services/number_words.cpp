/*
 * Keeps a table whose index is the number and whose entry is its words. Load fills a local table
 * and moves it into the member only once every number is present, so the member holds either
 * nothing or all 1000 entries, which Words relies on when it indexes.
 */
#include "engine/services/number_words.h"

#include <charconv>

#include "engine/services/text_lines.h"

namespace engine {

bool NumberWords::Load(std::string_view text, std::string* error) {
  words_.clear();
  std::vector<std::string> words(kLargest + 1);
  std::vector<bool> seen(kLargest + 1, false);
  std::string problem;
  ForEachDataLine(text, [&](std::string_view line, int number) {
    auto fail = [&](const char* why) {
      problem = "numbers line " + std::to_string(number) + ": " + why;
      return false;
    };
    auto tab = line.find('\t');
    if (tab == std::string_view::npos) return fail("no tab");
    int n = -1;
    auto [end, ec] = std::from_chars(line.data(), line.data() + tab, n);
    // Parsing stops at the first non-digit, so "12x" yields 12 with `end` short of the tab and is
    // refused; an empty key sets `ec`.
    if (ec != std::errc{} || end != line.data() + tab || n < 0 || n > kLargest) {
      return fail("not a number from 0 to 999");
    }
    if (seen[n]) return fail("number twice");
    std::string_view said = line.substr(tab + 1);
    if (said.empty()) return fail("no words");
    seen[n] = true;
    words[n] = std::string(said);
    return true;
  });
  if (!problem.empty()) {
    if (error) *error = problem;
    return false;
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
  // An empty table skips the loop and gives -1.
  for (int n = 0; n < static_cast<int>(words_.size()); ++n) {
    if (words_[n] == words) return n;
  }
  return -1;
}

}  // namespace engine
