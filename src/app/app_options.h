#pragma once
// The command line of the tinytill executable.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct AppOptions {
  bool help = false;
  bool headless = false;
  std::string scriptPath;
  int frames = 0;                     // run after the script, 1/60 s each
  std::optional<std::uint64_t> seed;  // unset: fixed in headless runs, from the clock in a window
  std::string savePath;               // empty: the engine's default save file
  bool freshSave = false;
  std::string screenshotPath;
  std::string dumpPath;
  bool offline = false;
  std::string dataDir;   // empty: found next to the executable or in the source tree
  std::string language;  // --lang CODE: the language of this run, not saved
  int windowWidth = 1280;
  int windowHeight = 720;
  bool fullscreen = false;
  // The device asks for less motion (the browser passes prefers-reduced-motion in here): no
  // pulsing, shaking or sliding, whatever the grown-ups' corner says.
  bool reducedMotion = false;
  // The player robot's options; parsed now so that scripts and tools can rely on the names.
  bool demo = false;
  int firstLevel = 0;  // 0: every level
  int lastLevel = 0;
  int category = 0;       // 0: both
  bool tapsOnly = false;  // the robot carries every piece by two taps instead of a drag
};

struct ParsedOptions {
  AppOptions options;
  std::string error;  // non-empty: the command line was not understood
};

// `args` are the arguments after the program name.
ParsedOptions ParseAppOptions(const std::vector<std::string>& args);

std::string HelpText();

}  // namespace app
