#pragma once
// Runs a parsed script against the game, frame by frame.
#include <string>
#include <vector>

#include "app/script/frame_driver.h"
#include "app/script/script_parser.h"

namespace app::script {

// Exit status of a script run: it ran to its end, a check or a command failed, or the script
// could not be read or understood.
inline constexpr int kScriptPassed = 0;
inline constexpr int kScriptFailed = 1;
inline constexpr int kScriptInvalid = 2;

// `name` is how messages name the script ("script.tts:12: check failed: ..."). With `trace`
// every command is printed to stderr as it starts.
int RunScript(const std::string& name, const std::vector<Command>& commands, FrameDriver& driver,
              bool trace);

// Reads and parses the file first, reporting every bad line (kScriptInvalid), then runs it.
int RunScriptFile(const std::string& path, FrameDriver& driver, bool trace);

}  // namespace app::script
