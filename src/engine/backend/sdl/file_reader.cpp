#include "engine/backend/sdl/file_reader.h"

#include <SDL.h>

#include <filesystem>
#include <system_error>

namespace engine::backend::sdl {

std::optional<std::string> ReadFileWithSdl(const std::string& path) {
  if (path.empty()) return std::nullopt;
#ifndef __ANDROID__
  // A folder opens as a file that reads as empty; only a real file is one.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
#endif
  SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
  if (file == nullptr) return std::nullopt;
  const Sint64 size = SDL_RWsize(file);
  std::string bytes;
  if (size > 0) bytes.reserve(static_cast<std::size_t>(size));
  char block[16 * 1024];
  for (;;) {
    const size_t got = SDL_RWread(file, block, 1, sizeof block);
    if (got == 0) break;
    bytes.append(block, got);
  }
  SDL_RWclose(file);
  // Short of the size the file gave: a read failed part way.
  if (size >= 0 && static_cast<Sint64>(bytes.size()) != size) return std::nullopt;
  return bytes;
}

}  // namespace engine::backend::sdl
