// The level table parser must refuse anything it cannot play, and never crash or read past
// what it was given.
#include <cstddef>
#include <cstdint>
#include <string>

#include "progress/level_table.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  progress::LevelTable table;
  std::string error;
  bool ok = progress::ParseLevelTable(text, table, error);
  if (ok && table.rows.size() < 120) __builtin_trap();
  if (!ok && error.empty()) __builtin_trap();
  int v = 0;
  progress::ParseInt32(text, v);
  return 0;
}
