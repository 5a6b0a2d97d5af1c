#include <gtest/gtest.h>

#include "engine/services/base64.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(Base64, RoundTripTable) {
  const std::pair<Bytes, std::string> table[] = {
      {{}, ""},
      {{'f'}, "Zg=="},
      {{'f', 'o'}, "Zm8="},
      {{'f', 'o', 'o'}, "Zm9v"},
      {{'f', 'o', 'o', 'b'}, "Zm9vYg=="},
      {{0x00}, "AA=="},
      {{0xFF, 0xFE}, "//4="},
      {{0xFB, 0xFF, 0xBF}, "+/+/"},
      {{0x01, 0x03, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00}, "AQMAAAABAAAA"},
  };
  for (const auto& [bytes, text] : table) {
    EXPECT_EQ(engine::Base64Encode(bytes), text);
    auto decoded = engine::Base64Decode(text);
    ASSERT_TRUE(decoded.has_value()) << text;
    EXPECT_EQ(*decoded, bytes) << text;
  }
}

TEST(Base64, AllByteValuesRoundTrip) {
  Bytes all;
  for (int i = 0; i < 256; ++i) all.push_back(static_cast<std::uint8_t>(i));
  EXPECT_EQ(engine::Base64Decode(engine::Base64Encode(all)), all);
}

TEST(Base64, RejectsNonCanonicalInput) {
  const char* invalid[] = {
      "Zg",         // length not a multiple of 4
      "Zm9vY",      // length not a multiple of 4
      "Zm9v\nZg=",  // line break
      "Zm 9",       // space
      "Zm-v",       // URL-safe alphabet is not ours
      "Zm9\xC3",    // byte outside ASCII
      "=Zm9",       // padding first
      "Z=m9",       // padding in the middle
      "Zg==Zm9v",   // padding before the end
      "Z===",       // three padding characters
      "====",       // only padding
      "Zh==",       // 'h' leaves non-zero unused bits after one byte
      "Zm9=",       // '9' leaves non-zero unused bits after two bytes
  };
  for (const char* text : invalid) {
    EXPECT_FALSE(engine::Base64Decode(text).has_value()) << text;
  }
}

}  // namespace
