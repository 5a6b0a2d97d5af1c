// Any script text is either understood or refused with line numbers; never a crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/script/script_parser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  app::script::ParsedScript parsed = app::script::ParseScript(text);
  for (const auto& command : parsed.commands) (void)app::script::Describe(command);
  return 0;
}
