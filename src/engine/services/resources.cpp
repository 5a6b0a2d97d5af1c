#include "engine/services/resources.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

#ifndef TINYTILL_SOURCE_DATA_DIR
#define TINYTILL_SOURCE_DATA_DIR "data"
#endif

namespace engine {
namespace fs = std::filesystem;

namespace {

std::optional<std::string> ReadWholeFile(const std::string& path) {
  std::error_code ec;
  if (path.empty() || !fs::is_regular_file(path, ec)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  // Read in blocks: streaming the file buffer into a string stream goes a character at a time.
  std::string text;
  char block[16 * 1024];
  while (in.read(block, sizeof block) || in.gcount() > 0) text.append(block, in.gcount());
  if (in.bad()) return std::nullopt;
  return text;
}

bool IsFolder(const fs::path& path) {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

}  // namespace

std::optional<std::string> Resources::LoadText(const std::string& name) const {
  if (auto it = overrides_.find(name); it != overrides_.end()) return it->second;
  if (auto it = files_.find(name); it != files_.end()) return ReadWholeFile(it->second);
  if (dataDir_.empty()) return std::nullopt;
  fs::path base = fs::path(dataDir_) / name;
  if (auto text = ReadWholeFile(base.string() + ".json")) return text;
  return ReadWholeFile(base.string() + ".txt");
}

void Resources::SetDataDir(std::string dir) {
  dataDir_ = std::move(dir);
  extraDirs_.clear();
#ifdef TINYTILL_GENERATED_DATA_DIR
  std::error_code ec;
  if (!dataDir_.empty() && fs::equivalent(dataDir_, TINYTILL_SOURCE_DATA_DIR, ec) && !ec) {
    extraDirs_.push_back(TINYTILL_GENERATED_DATA_DIR);
  }
#endif
}

std::optional<std::string> Resources::LoadFile(const std::string& path) const {
  if (auto it = overrides_.find(path); it != overrides_.end()) return it->second;
  if (auto it = files_.find(path); it != files_.end()) return ReadWholeFile(it->second);
  if (path.find("..") != std::string::npos) return std::nullopt;
  if (!dataDir_.empty())
    if (auto text = ReadWholeFile((fs::path(dataDir_) / path).string())) return text;
  for (const auto& dir : extraDirs_)
    if (auto text = ReadWholeFile((fs::path(dir) / path).string())) return text;
  return std::nullopt;
}

std::string Resources::FindDataDir() {
  if (const char* env = std::getenv("TINYTILL_DATA"); env != nullptr && *env != '\0') {
    if (IsFolder(env)) return env;
  }
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec && !exe.empty()) {
    fs::path dir = exe.parent_path();
    if (IsFolder(dir / "data")) return (dir / "data").string();
    if (IsFolder(dir.parent_path() / "data")) return (dir.parent_path() / "data").string();
  }
  return TINYTILL_SOURCE_DATA_DIR;
}

}  // namespace engine
