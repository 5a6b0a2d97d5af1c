#pragma once
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// Every file the game ships (the level table, the configuration, the language files, the voice
// banks) is read through here, by its name or its path inside the data folder. Overrides let
// tests and the driver supply a text without touching the shipped files. A front end whose
// data lives inside a package rather than in a folder (an Android APK's assets) hands in its
// own reader.
class Resources {
 public:
  // Reads a whole file by its full path; nullopt when it is missing or cannot be read.
  using FileReader = std::function<std::optional<std::string>(const std::string& path)>;

  // The shipped data folder. When it is the source tree's, the files the build makes from it
  // (compiled catalogues, voice banks) are looked for in the build's own folders too, as an
  // installed game finds them beside the rest of its data.
  void SetDataDir(std::string dir);
  const std::string& DataDir() const { return dataDir_; }
  // None (an empty function) reads the native file system.
  void SetFileReader(FileReader reader) { reader_ = std::move(reader); }
  void Override(const std::string& name, std::string text) { overrides_[name] = std::move(text); }
  void OverrideFile(const std::string& name, std::string path) { files_[name] = std::move(path); }
  // A text by name: "progression" is progression.json in the data folder (or .txt).
  std::optional<std::string> LoadText(const std::string& name) const;
  // A shipped file byte for byte, by its path inside the data folder, extension and all
  // ("lang/fr.numbers", "voice/en.bank"); overrides by that same path come first.
  std::optional<std::string> LoadFile(const std::string& path) const;
  // The folders LoadFile looks in, in its order, for files that must come from one folder
  // together (a voice bank and its index); ReadPath reads a file by its full path through the
  // same reader.
  std::vector<std::string> DataDirs() const;
  std::optional<std::string> ReadPath(const std::string& path) const { return Read(path); }

  // The folder holding the shipped data (the one with progression.json): $TINYTILL_DATA, else
  // the installed place beside the executable (<prefix>/share/tinytill for <prefix>/bin), else
  // a data folder next to it. Only an executable still in the build folder it was built in
  // falls back to the source tree's data; an installed one never reads the source tree.
  static std::string FindDataDir();

 private:
  std::optional<std::string> Read(const std::string& path) const;

  std::string dataDir_;
  std::vector<std::string> extraDirs_;
  FileReader reader_;
  std::unordered_map<std::string, std::string> overrides_;
  std::unordered_map<std::string, std::string> files_;
};

}  // namespace engine
