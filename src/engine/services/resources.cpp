#include "engine/services/resources.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

#ifndef TINYTILL_SOURCE_DATA_DIR
#define TINYTILL_SOURCE_DATA_DIR ""
#endif
#ifndef TINYTILL_BUILD_DIR
#define TINYTILL_BUILD_DIR ""
#endif
#ifndef TINYTILL_BUILD_DATA_DIR
#define TINYTILL_BUILD_DATA_DIR ""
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

// A folder counts as the data folder when it holds the level table: a build folder also has a
// data folder of its own for what the build makes (the voice banks), which is not the one.
bool HoldsData(const fs::path& dir) {
  std::error_code ec;
  return fs::is_regular_file(dir / "progression.json", ec);
}

bool SameFolder(const fs::path& a, const fs::path& b) {
  std::error_code ec;
  return !a.empty() && !b.empty() && fs::equivalent(a, b, ec);
}

}  // namespace

std::optional<std::string> Resources::Read(const std::string& path) const {
  if (reader_) return reader_(path);
  return ReadWholeFile(path);
}

std::optional<std::string> Resources::LoadText(const std::string& name) const {
  if (auto it = overrides_.find(name); it != overrides_.end()) return it->second;
  if (auto it = files_.find(name); it != files_.end()) return Read(it->second);
  if (dataDir_.empty()) return std::nullopt;
  const fs::path base = fs::path(dataDir_) / name;
  if (auto text = Read(base.string() + ".json")) return text;
  return Read(base.string() + ".txt");
}

void Resources::SetDataDir(std::string dir) {
  dataDir_ = std::move(dir);
  extraDirs_.clear();
#ifdef TINYTILL_GENERATED_DATA_DIR
  std::error_code ec;
  if (!dataDir_.empty() && fs::equivalent(dataDir_, TINYTILL_SOURCE_DATA_DIR, ec) && !ec) {
    extraDirs_.push_back(TINYTILL_GENERATED_DATA_DIR);
    // The voice banks, made into the build's data folder.
    if (*TINYTILL_BUILD_DATA_DIR != '\0') extraDirs_.push_back(TINYTILL_BUILD_DATA_DIR);
  }
#endif
}

std::vector<std::string> Resources::DataDirs() const {
  std::vector<std::string> dirs;
  if (!dataDir_.empty()) dirs.push_back(dataDir_);
  dirs.insert(dirs.end(), extraDirs_.begin(), extraDirs_.end());
  return dirs;
}

std::optional<std::string> Resources::LoadFile(const std::string& path) const {
  if (auto it = overrides_.find(path); it != overrides_.end()) return it->second;
  if (auto it = files_.find(path); it != files_.end()) return Read(it->second);
  if (path.empty() || path.find("..") != std::string::npos) return std::nullopt;
  if (!dataDir_.empty())
    if (auto text = Read((fs::path(dataDir_) / path).string())) return text;
  for (const auto& dir : extraDirs_)
    if (auto text = Read((fs::path(dir) / path).string())) return text;
  return std::nullopt;
}

std::string Resources::FindDataDir() {
  if (const char* env = std::getenv("TINYTILL_DATA"); env != nullptr && *env != '\0') {
    if (IsFolder(env)) return env;
  }
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec || exe.empty()) return "";
  const fs::path dir = exe.parent_path();
  for (const fs::path& candidate :
       {dir.parent_path() / "share" / "tinytill", dir / "data", dir.parent_path() / "data"}) {
    if (HoldsData(candidate)) return candidate.string();
  }
  if (SameFolder(dir, TINYTILL_BUILD_DIR)) return TINYTILL_SOURCE_DATA_DIR;
  // Installed, with its data gone: the level table's own error says what is missing, and the
  // place named is where it belongs.
  return (dir.parent_path() / "share" / "tinytill").string();
}

}  // namespace engine
