#include "engine/services/resources.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

#ifndef TINYTILL_SOURCE_DATA_DIR
#define TINYTILL_SOURCE_DATA_DIR "data"
#endif
#ifndef TINYTILL_BUILD_DATA_DIR
#define TINYTILL_BUILD_DATA_DIR ""
#endif

namespace engine {
namespace fs = std::filesystem;

std::optional<std::string> Resources::ReadFile(const std::string& path) {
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

namespace {

bool IsFolder(const fs::path& path) {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

// A folder of the shipped data, not the build's folder of what it made (which is also
// called data and lies next to the executable in a build folder).
bool IsShippedData(const fs::path& path) {
  std::error_code ec;
  return fs::is_regular_file(path / "progression.json", ec);
}

fs::path ExecutableFolder() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path{} : exe.parent_path();
}

}  // namespace

std::optional<std::string> Resources::LoadText(const std::string& name) const {
  if (auto it = overrides_.find(name); it != overrides_.end()) return it->second;
  if (auto it = files_.find(name); it != files_.end()) return ReadFile(it->second);
  if (dataDir_.empty()) return std::nullopt;
  fs::path base = fs::path(dataDir_) / name;
  if (auto text = ReadFile(base.string() + ".json")) return text;
  return ReadFile(base.string() + ".txt");
}

std::string Resources::FindFile(const std::string& relativePath) const {
  std::vector<std::string> dirs;
  if (!dataDir_.empty()) dirs.push_back(dataDir_);
  dirs.insert(dirs.end(), extraDirs_.begin(), extraDirs_.end());
  std::error_code ec;
  for (const std::string& dir : dirs) {
    fs::path path = fs::path(dir) / relativePath;
    if (fs::is_regular_file(path, ec)) return path.string();
  }
  return {};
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
  if (auto it = files_.find(path); it != files_.end()) return ReadFile(it->second);
  if (path.find("..") != std::string::npos) return std::nullopt;
  if (!dataDir_.empty())
    if (auto text = ReadFile((fs::path(dataDir_) / path).string())) return text;
  for (const auto& dir : extraDirs_)
    if (auto text = ReadFile((fs::path(dir) / path).string())) return text;
  return std::nullopt;
}

std::string Resources::FindDataDir() {
  if (const char* env = std::getenv("TINYTILL_DATA"); env != nullptr && *env != '\0') {
    if (IsFolder(env)) return env;
  }
  fs::path dir = ExecutableFolder();
  if (!dir.empty()) {
    if (IsShippedData(dir / "data")) return (dir / "data").string();
    if (IsShippedData(dir.parent_path() / "data")) return (dir.parent_path() / "data").string();
  }
  return TINYTILL_SOURCE_DATA_DIR;
}

std::vector<std::string> Resources::FindMadeDataDirs() {
  std::vector<std::string> dirs;
  if (*TINYTILL_BUILD_DATA_DIR != '\0' && IsFolder(TINYTILL_BUILD_DATA_DIR)) {
    dirs.push_back(TINYTILL_BUILD_DATA_DIR);
  }
  fs::path dir = ExecutableFolder();
  if (!dir.empty() && IsFolder(dir / "data")) {
    std::error_code ec;
    bool same = !dirs.empty() && fs::equivalent(dirs.front(), dir / "data", ec);
    if (!same) dirs.push_back((dir / "data").string());
  }
  return dirs;
}

}  // namespace engine
