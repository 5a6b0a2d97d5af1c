// Decoding then encoding gives back the canonical text; anything else is refused.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/services/base64.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  if (auto bytes = engine::Base64Decode(text)) {
    if (engine::Base64Encode(*bytes) != text) __builtin_trap();
  }
  std::vector<std::uint8_t> raw(data, data + size);
  auto back = engine::Base64Decode(engine::Base64Encode(raw));
  if (!back || *back != raw) __builtin_trap();
  return 0;
}
