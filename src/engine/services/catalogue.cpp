/*
 * Turns catalogue text into a map from key to text, and fills named marks in a text. Load splits
 * each line at its first tab, unescapes the rest and stores the pair. Find returns a pointer into
 * that map, good only until the next Load clears it.
 */
#include "engine/services/catalogue.h"

#include "engine/services/text_lines.h"

namespace engine {

namespace {

// False on an escape the compiler never writes, or a lone backslash at the end.
bool Unescape(std::string_view in, std::string& out) {
  out.clear();
  for (std::size_t i = 0; i < in.size(); ++i) {
    if (in[i] != '\\') {
      out += in[i];
      continue;
    }
    // Consumes the character after the backslash too, so two backslashes and an n give a backslash
    // and an n, not a line break.
    if (++i == in.size()) return false;
    switch (in[i]) {
      case 'n':
        out += '\n';
        break;
      case 't':
        out += '\t';
        break;
      case '\\':
        out += '\\';
        break;
      default:
        return false;
    }
  }
  return true;
}

}  // namespace

void Catalogue::Load(std::string_view text, std::vector<std::string>* problems) {
  texts_.clear();
  ForEachDataLine(text, [&](std::string_view line, int number) {
    auto problem = [&](const std::string& why) {
      if (problems) problems->push_back("line " + std::to_string(number) + ": " + why);
      return true;  // the other lines still count
    };
    auto tab = line.find('\t');
    if (tab == 0 || tab == std::string_view::npos) return problem("no key and text");
    std::string key(line.substr(0, tab));
    std::string said;
    if (!Unescape(line.substr(tab + 1), said) || said.empty()) {
      return problem(key + ": a text that does not read");
    }
    // emplace leaves an existing entry alone, so the first text for a key stands.
    if (!texts_.emplace(key, std::move(said)).second) problem(key + ": twice");
    return true;
  });
}

const std::string* Catalogue::Find(std::string_view key) const {
  auto it = texts_.find(std::string(key));
  return it == texts_.end() ? nullptr : &it->second;
}

std::string FillPlaceholder(std::string text, std::string_view name, std::string_view value) {
  const std::string mark = "{" + std::string(name) + "}";
  // Searching resumes after the inserted value, so a value that contains the mark cannot loop
  // forever.
  for (auto at = text.find(mark); at != std::string::npos;
       at = text.find(mark, at + value.size())) {
    text.replace(at, mark.size(), value);
  }
  return text;
}

}  // namespace engine
