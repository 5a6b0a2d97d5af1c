#pragma once
// Numbers in script text, read and written the way std::from_chars and std::to_chars do for
// floating point, which the browser build's standard library lacks. Every build uses these,
// so the browser reads and echoes a script exactly as the desktop does.
#include <optional>
#include <string>
#include <string_view>

namespace app::script {

// The whole text as a number: an optional '-', digits with an optional point (at least one
// digit), an optional exponent; or '-'-prefixed or bare inf, infinity, nan, nan(...) in any
// case. No '+', no spaces, no hex. nullopt for anything else and for a value too large for
// the type or too small to be told from zero.
std::optional<double> ReadDouble(std::string_view text);
std::optional<float> ReadFloat(std::string_view text);

// The shortest text that reads back as the same double, in plain or exponent notation,
// whichever is shorter (plain on a tie).
std::string WriteShortest(double value);

}  // namespace app::script
