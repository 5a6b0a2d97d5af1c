#pragma once
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// Text resources by name: "progression" is data/progression.json. Overrides let tests and
// the driver supply a text without touching the shipped files.
class Resources {
 public:
  // The shipped data folder. When it is the source tree's, the files the build makes from it
  // (compiled catalogues) are looked for in the build's own folder too, as an installed game
  // finds them beside the rest of its data.
  void SetDataDir(std::string dir);
  const std::string& DataDir() const { return dataDir_; }
  void Override(const std::string& name, std::string text) { overrides_[name] = std::move(text); }
  void OverrideFile(const std::string& name, std::string path) { files_[name] = std::move(path); }
  std::optional<std::string> LoadText(const std::string& name) const;
  // A shipped file by its path inside the data folder, extension and all ("lang/fr.numbers");
  // overrides by that same path come first.
  std::optional<std::string> LoadFile(const std::string& path) const;

  // The folder holding the shipped data: $TINYTILL_DATA, else next to the executable, else
  // the source tree's data folder the build was made from.
  static std::string FindDataDir();

 private:
  std::string dataDir_;
  std::vector<std::string> extraDirs_;
  std::unordered_map<std::string, std::string> overrides_;
  std::unordered_map<std::string, std::string> files_;
};

}  // namespace engine
