#pragma once
// Where a call was written: std::source_location, or, where the standard library has none yet
// (the browser build's libc++ 13), the same from the compiler's own builtins.
#if __has_include(<source_location>)
#include <source_location>
namespace core {
using SourceLocation = std::source_location;
}
#else
namespace core {
class SourceLocation {
 public:
  static constexpr SourceLocation current(const char* file = __builtin_FILE(),
                                          const char* function = __builtin_FUNCTION(),
                                          unsigned line = __builtin_LINE()) {
    SourceLocation here;
    here.file_ = file;
    here.function_ = function;
    here.line_ = line;
    return here;
  }
  constexpr const char* file_name() const { return file_; }
  constexpr const char* function_name() const { return function_; }
  constexpr unsigned line() const { return line_; }

 private:
  const char* file_ = "";
  const char* function_ = "";
  unsigned line_ = 0;
};
}  // namespace core
#endif
