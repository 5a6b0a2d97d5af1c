#include "app/script/number_text.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace app::script {

namespace {

bool IsDigit(char c) {
  return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// Whether text starts with the lower-case word, in any case.
bool StartsWithWord(std::string_view text, std::string_view word) {
  if (text.size() < word.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != word[i]) return false;
  return true;
}

// Digits from text[i] on; counts them and notes whether any is not zero.
std::size_t SkipDigits(std::string_view text, std::size_t i, bool& any, bool& nonZero) {
  for (; i < text.size() && IsDigit(text[i]); ++i) {
    any = true;
    if (text[i] != '0') nonZero = true;
  }
  return i;
}

enum class Shape { Invalid, Finite, FiniteZero, Special };

// Checks the text against the accepted forms before the C library sees it, since strtod takes
// more (leading spaces, '+', hex, a locale's own point).
Shape Classify(std::string_view text) {
  std::size_t i = 0;
  if (i < text.size() && text[i] == '-') ++i;
  std::string_view rest = text.substr(i);
  if (rest.empty()) return Shape::Invalid;
  if (!IsDigit(rest[0]) && rest[0] != '.') {
    auto is = [&](std::string_view word) {
      return rest.size() == word.size() && StartsWithWord(rest, word);
    };
    if (is("inf") || is("infinity") || is("nan")) return Shape::Special;
    // nan(n-char-sequence): letters, digits and underscores.
    if (rest.size() >= 5 && StartsWithWord(rest, "nan(") && rest.back() == ')') {
      for (char c : rest.substr(4, rest.size() - 5))
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return Shape::Invalid;
      return Shape::Special;
    }
    return Shape::Invalid;
  }
  bool digits = false;
  bool nonZero = false;
  std::size_t j = SkipDigits(rest, 0, digits, nonZero);
  if (j < rest.size() && rest[j] == '.') j = SkipDigits(rest, j + 1, digits, nonZero);
  if (!digits) return Shape::Invalid;
  if (j < rest.size() && (rest[j] == 'e' || rest[j] == 'E')) {
    ++j;
    if (j < rest.size() && (rest[j] == '+' || rest[j] == '-')) ++j;
    std::size_t start = j;
    while (j < rest.size() && IsDigit(rest[j])) ++j;
    if (j == start) return Shape::Invalid;
  }
  if (j != rest.size()) return Shape::Invalid;
  return nonZero ? Shape::Finite : Shape::FiniteZero;
}

template <class T>
std::optional<T> Read(std::string_view text) {
  Shape shape = Classify(text);
  if (shape == Shape::Invalid) return std::nullopt;
  std::string copy(text);  // strtod wants a terminated string
  char* end = nullptr;
  T value;
  if constexpr (sizeof(T) == sizeof(float))
    value = std::strtof(copy.c_str(), &end);
  else
    value = std::strtod(copy.c_str(), &end);
  if (end != copy.c_str() + copy.size()) return std::nullopt;
  // Too large became infinite, too small became zero: neither is the number written.
  if (shape == Shape::Finite && (std::isinf(value) || value == 0)) return std::nullopt;
  return value;
}

}  // namespace

std::optional<double> ReadDouble(std::string_view text) {
  return Read<double>(text);
}
std::optional<float> ReadFloat(std::string_view text) {
  return Read<float>(text);
}

std::string WriteShortest(double value) {
  if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  std::string sign = std::signbit(value) ? "-" : "";
  if (value == 0) return sign + "0";
  // The fewest significant digits that read back as the same value.
  char buffer[40];
  for (int precision = 1; precision <= 17; ++precision) {
    std::snprintf(buffer, sizeof buffer, "%.*e", precision - 1, std::fabs(value));
    if (std::strtod(buffer, nullptr) == std::fabs(value)) break;
  }
  // buffer is d[.ddd]e±XX: the digits and the decimal exponent.
  std::string text(buffer);
  std::size_t e = text.find('e');
  std::string digits = text.substr(0, 1) + (e > 1 ? text.substr(2, e - 2) : "");
  int exponent = std::atoi(text.c_str() + e + 1);
  int count = static_cast<int>(digits.size());

  std::string scientific = digits.substr(0, 1);
  if (count > 1) scientific += "." + digits.substr(1);
  std::string power = std::to_string(std::abs(exponent));
  if (power.size() < 2) power = "0" + power;
  scientific += std::string(exponent < 0 ? "e-" : "e+") + power;

  std::string plain;
  if (exponent < 0) {
    plain = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
  } else if (count <= exponent + 1) {
    // A whole number: its exact digits, as long as padding with zeros and nearer the value.
    char whole[320];
    std::snprintf(whole, sizeof whole, "%.0f", std::fabs(value));
    plain = whole;
  } else {
    plain = digits.substr(0, exponent + 1) + "." + digits.substr(exponent + 1);
  }
  return sign + (plain.size() <= scientific.size() ? plain : scientific);
}

}  // namespace app::script
