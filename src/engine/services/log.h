#pragma once
#include <cstddef>
#include <deque>
#include <string>

namespace engine {

// Diagnostic log: plain and error lines the player never sees. Keeps the newest lines in
// memory for tests and the state dump; optionally echoes them to stderr.
class Log {
 public:
  enum class Kind { Plain, Error };
  struct Line {
    Kind kind;
    std::string text;
  };

  void Info(const std::string& text) { Add(Kind::Plain, text); }
  void Error(const std::string& text) { Add(Kind::Error, text); }
  void Add(Kind kind, const std::string& text);

  const std::deque<Line>& Lines() const { return lines_; }
  bool Contains(const std::string& text) const;
  bool ContainsError(const std::string& text) const;
  void Clear() { lines_.clear(); }
  void SetEcho(bool echo) { echo_ = echo; }
  void SetCapacity(std::size_t capacity) { capacity_ = capacity; }

 private:
  std::deque<Line> lines_;
  std::size_t capacity_ = 20000;
  bool echo_ = false;
};

}  // namespace engine
