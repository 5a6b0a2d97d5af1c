#include "engine/backend/sdl/save_path.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace engine::backend::sdl {

std::string DefaultSavePath() {
  namespace fs = std::filesystem;
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // XDG base directory rules: a relative value is invalid and must be ignored.
  if (xdg != nullptr && xdg[0] == '/') return (fs::path(xdg) / "tinytill" / "progress.db").string();
  std::string home;
  if (const char* h = std::getenv("HOME"); h != nullptr && *h != '\0') {
    home = h;
  } else if (const passwd* pw = getpwuid(getuid()); pw != nullptr && pw->pw_dir != nullptr) {
    home = pw->pw_dir;
  }
  return (fs::path(home) / ".local" / "share" / "tinytill" / "progress.db").string();
}

}  // namespace engine::backend::sdl
