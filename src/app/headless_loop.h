#pragma once
#include "app/app_options.h"
#include "app/game_host.h"

namespace app {

// The headless front end, with no window and no sound device: a virtual clock of 1/60 s frames, run
// as fast as the machine allows. Runs the script, then the extra frames, then writes the exit
// files. Returns the exit status.
int RunHeadless(const AppOptions& options, FrontEnd frontEnd);

}  // namespace app
