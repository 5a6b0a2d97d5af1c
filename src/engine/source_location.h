#pragma once
// Where in the source a call was made. The standard's std::source_location where the library
// has it; the browser build's libc++ (13) and clang 14 with the desktop's libstdc++ (the fuzz
// build) lack it, and there the compiler's own builtins stand in. Those name a function by its
// plain name ("Start") where the standard one gives its whole signature.
#if __has_include(<source_location>)
#include <source_location>
#endif

namespace engine {

#if defined(__cpp_lib_source_location)
using SourceLocation = std::source_location;
#else
class SourceLocation {
 public:
  static constexpr SourceLocation current(const char* file = __builtin_FILE(),
                                          const char* function = __builtin_FUNCTION(),
                                          unsigned line = __builtin_LINE()) noexcept {
    SourceLocation where;
    where.file_ = file;
    where.function_ = function;
    where.line_ = line;
    return where;
  }
  constexpr const char* file_name() const noexcept { return file_; }
  constexpr const char* function_name() const noexcept { return function_; }
  constexpr unsigned line() const noexcept { return line_; }

 private:
  const char* file_ = "";
  const char* function_ = "";
  unsigned line_ = 0;
};
#endif

}  // namespace engine
