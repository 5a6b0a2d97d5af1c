// A damaged settings file is moved aside or read; opening it never crashes and always gives a
// working store.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/services/log.h"
#include "engine/services/settings_store.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  namespace fs = std::filesystem;
  static const fs::path dir = fs::temp_directory_path() / ("tinytill-fuzz-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  fs::path file = dir / "progress.db";
  if (FILE* f = std::fopen(file.c_str(), "wb")) {
    std::fwrite(data, 1, size, f);
    std::fclose(f);
  }
  engine::Log log;
  {
    auto store = engine::OpenSqliteSettings(file.string(), log);
    store->SetInt("Coins", 7);
    if (store->GetInt("Coins", -1) != 7) __builtin_trap();
  }
  fs::remove_all(dir);
  return 0;
}
