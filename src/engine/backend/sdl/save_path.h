#pragma once
// Where the desktop keeps the save file.
#include <string>

namespace engine::backend::sdl {

// $XDG_DATA_HOME/tinytill/progress.db, or ~/.local/share/tinytill/progress.db.
std::string DefaultSavePath();

}  // namespace engine::backend::sdl
