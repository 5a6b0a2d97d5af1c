// The script's own number reader and writer must agree with the standard library's
// from_chars and to_chars, which the browser build lacks: a script reads and echoes the same
// in both builds. Here, natively, the standard functions are the reference.
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "app/script/number_text.h"

namespace {

using app::script::ReadDouble;
using app::script::ReadFloat;
using app::script::WriteShortest;

template <class T>
std::optional<T> Reference(const std::string& text) {
  T value{};
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

std::string ReferenceText(double value) {
  char buffer[64];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, end);
}

// Same value, bit for bit (so -0 and 0 differ, and any two NaNs with the same sign agree).
template <class T>
::testing::AssertionResult SameAsReference(const std::string& text, std::optional<T> got) {
  std::optional<T> want = Reference<T>(text);
  if (got.has_value() != want.has_value())
    return ::testing::AssertionFailure()
           << '"' << text << "\" read: " << got.has_value() << ", reference: " << want.has_value();
  if (!got) return ::testing::AssertionSuccess();
  bool same = std::isnan(*got) ? std::isnan(*want) && std::signbit(*got) == std::signbit(*want)
                               : std::memcmp(&*got, &*want, sizeof(T)) == 0;
  if (same) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << '"' << text << "\" read " << *got << ", reference " << *want;
}

TEST(ScriptNumbers, ReadLikeFromChars) {
  const std::vector<std::string> texts = {
      // plain forms
      "0", "-0", "7", "-7", "00012", "0.5", "-.5", ".5", "1.", "640", "1.25", "3.14159", "1e5",
      "1E5", "1e+5", "1e-5", "2.5e-3", "-1.5E+10", "0.1", "0.30000000000000004",
      // limits: largest, rounding to infinity, subnormal, underflow to zero
      "1.7976931348623157e308", "1.8e308", "1e400", "4e-320", "1e-310", "1e-400", "3.4028235e38",
      "3.4028236e38", "1e39", "1e-40", "1.5e-45", "1e-46", "0e999",
      // words (the parser only gets here with a leading '-' or digit, but the reader decides)
      "-inf", "-INF", "-infinity", "-Infinity", "-nan", "-NaN", "-nan(abc_1)", "inf", "nan",
      "-nan(", "-nan(a b)", "-infin", "-in",
      // not numbers, or not only a number
      "", "-", ".", "-.", "+1", " 1", "1 ", "1e", "1e+", "1e-", "e5", "0x10", "1.2.3", "1,5",
      "12px", "--1", "1e5.5", "1f"};
  for (const std::string& text : texts) {
    EXPECT_TRUE(SameAsReference<double>(text, ReadDouble(text)));
    EXPECT_TRUE(SameAsReference<float>(text, ReadFloat(text)));
  }
}

TEST(ScriptNumbers, WriteLikeToChars) {
  const std::vector<double> values = {0.0,
                                      -0.0,
                                      1.0,
                                      -1.0,
                                      0.5,
                                      0.3,
                                      1.0 / 3,
                                      640,
                                      360.25,
                                      1e5,
                                      1e-5,
                                      1e-4,
                                      1e-3,
                                      0.0001234,
                                      100000,
                                      123456,
                                      1234567,
                                      1e15,
                                      1e16,
                                      1e17,
                                      1e21,
                                      1.5e300,
                                      5e-324,
                                      2.2250738585072014e-308,
                                      1.7976931348623157e308,
                                      0.1 + 0.2,
                                      9007199254740993.0,
                                      INFINITY,
                                      -INFINITY,
                                      NAN};
  for (double v : values) EXPECT_EQ(WriteShortest(v), ReferenceText(v)) << v;
}

// Many doubles of every size, from their bits: what is written reads back to the same value
// and is what to_chars writes; the text of a float reads like from_chars too.
TEST(ScriptNumbers, RandomValuesRoundTrip) {
  std::mt19937_64 random(20261224);
  for (int i = 0; i < 20000; ++i) {
    double v = std::bit_cast<double>(random());
    if (std::isnan(v)) continue;
    std::string text = WriteShortest(v);
    ASSERT_EQ(text, ReferenceText(v));
    ASSERT_TRUE(SameAsReference<double>(text, ReadDouble(text)));
    ASSERT_TRUE(SameAsReference<float>(text, ReadFloat(text)));
  }
}

}  // namespace
