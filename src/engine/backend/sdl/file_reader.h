#pragma once
// Shipped files through SDL's file access, which on Android opens a relative path inside the
// APK's assets and elsewhere opens the file itself: handed to engine::Resources, it is the one
// way the game reads what it ships on every device SDL runs on.
#include <optional>
#include <string>

namespace engine::backend::sdl {

// The whole file; nullopt when it is missing, is not a file or cannot be read to its end.
std::optional<std::string> ReadFileWithSdl(const std::string& path);

}  // namespace engine::backend::sdl
