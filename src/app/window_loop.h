#pragma once
#include "app/app_options.h"

namespace app {

// The game in a window, on the real clock, until it is closed or the game quits. A script
// given on the command line plays first, visibly, at 1/60 s a frame. Returns the exit status.
int RunWindow(const AppOptions& options);

}  // namespace app
