#pragma once
// The data files the build makes are text, one entry a line, with '#' lines saying what made
// them. Calls `visit(line, number)` for every other line that is not blank, without its line
// end (LF or CRLF), counting lines from 1; `visit` returns false to stop.
#include <string_view>

namespace engine {

template <class Visit>
void ForEachDataLine(std::string_view text, const Visit& visit) {
  int number = 0;
  while (!text.empty()) {
    const auto newline = text.find('\n');
    std::string_view line = text.substr(0, newline);
    text = newline == std::string_view::npos ? std::string_view{} : text.substr(newline + 1);
    ++number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == '#') continue;
    if (!visit(line, number)) return;
  }
}

}  // namespace engine
