#include "engine/services/log.h"

#include <cstdio>

namespace engine {

void Log::Add(Kind kind, const std::string& text) {
  if (echo_) {
    std::fprintf(stderr, "%s %s\n", kind == Kind::Error ? "[error]" : "[info]", text.c_str());
  }
  if (capacity_ == 0) return;
  while (lines_.size() >= capacity_) lines_.pop_front();
  lines_.push_back(Line{kind, text});
}

bool Log::Contains(const std::string& text) const {
  for (const Line& line : lines_) {
    if (line.text.find(text) != std::string::npos) return true;
  }
  return false;
}

bool Log::ContainsError(const std::string& text) const {
  for (const Line& line : lines_) {
    if (line.kind == Kind::Error && line.text.find(text) != std::string::npos) return true;
  }
  return false;
}

}  // namespace engine
