#pragma once
#include <optional>
#include <string>
#include <unordered_map>

namespace engine {

// Text resources by name: "progression" is data/progression.json. Overrides let tests and
// the driver supply a text without touching the shipped files.
class Resources {
 public:
  void SetDataDir(std::string dir) { dataDir_ = std::move(dir); }
  const std::string& DataDir() const { return dataDir_; }
  void Override(const std::string& name, std::string text) { overrides_[name] = std::move(text); }
  void OverrideFile(const std::string& name, std::string path) { files_[name] = std::move(path); }
  std::optional<std::string> LoadText(const std::string& name) const;

  // The folder holding the shipped data: $TINYTILL_DATA, else next to the executable, else
  // the source tree's data folder the build was made from.
  static std::string FindDataDir();

 private:
  std::string dataDir_;
  std::unordered_map<std::string, std::string> overrides_;
  std::unordered_map<std::string, std::string> files_;
};

}  // namespace engine
