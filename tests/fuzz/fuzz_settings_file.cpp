// A damaged settings file is moved aside and what can be read of it carried into a fresh one;
// opening it never crashes and always gives a working store. The seeds are real saves (a first
// start, a game in the middle, a finished game) and damaged copies of them.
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
  static const fs::path dir =
      fs::temp_directory_path() / ("tinytill-fuzz-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  fs::path file = dir / "progress.db";
  if (FILE* f = std::fopen(file.c_str(), "wb")) {
    std::fwrite(data, 1, size, f);
    std::fclose(f);
  }
  engine::Log log;
  bool kept = false;
  {
    auto store = engine::OpenSqliteSettings(file.string(), log);
    for (const char* key : {"LevelNumber", "Coins", "LevelStars", "LevelStarsDamaged"}) {
      (void)store->FindInt(key);
      (void)store->FindString(key);
      (void)store->CopyValue(key, std::string(key) + "Damaged");
    }
    store->SetInt("Coins", 7);
    if (store->GetInt("Coins", -1) != 7) __builtin_trap();
    kept = store->ProgressKept();
  }
  // What a damaged file left behind - the fresh save with what could be read of it - is a
  // whole save: the next start opens it without a word.
  if (kept) {
    engine::Log again;
    auto store = engine::OpenSqliteSettings(file.string(), again);
    if (!again.Lines().empty() || store->GetInt("Coins", -1) != 7) __builtin_trap();
  }
  fs::remove_all(dir);
  return 0;
}
