#pragma once
#include <string>

#include "app/app_options.h"
#include "app/game_host.h"

namespace app {

// The player robot plays the chosen levels: in the window for anyone to watch, or headless as
// fast as the machine allows. Returns 0 when every chosen level was completed.
int RunDemo(const AppOptions& options, FrontEnd frontEnd);

// What the robot reached in a run of levels: how many it completed, and why it stopped short
// (empty when it did not).
struct RobotRun {
  int completed = 0;
  std::string failure;
};

// The robot plays levels flat out on a game already running, one 1/60 s frame after another,
// as --demo --headless does (the page's benchmarks ask for it this way).
RobotRun PlayLevelsFlatOut(GameHost& host, int category, int first, int last);

}  // namespace app
