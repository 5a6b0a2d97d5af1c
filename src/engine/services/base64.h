#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Standard alphabet with "=" padding, no line breaks.
std::string Base64Encode(const std::vector<std::uint8_t>& bytes);
// nullopt for anything that is not canonical padded Base64 (wrong length, stray characters,
// misplaced padding).
std::optional<std::vector<std::uint8_t>> Base64Decode(const std::string& text);

}  // namespace engine
