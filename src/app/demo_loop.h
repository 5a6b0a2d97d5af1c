#pragma once
#include "app/app_options.h"
#include "app/game_host.h"

namespace app {

// The player robot plays the chosen levels: in the window for anyone to watch, or headless as
// fast as the machine allows. Returns 0 when every chosen level was completed.
int RunDemo(const AppOptions& options, FrontEnd frontEnd);

}  // namespace app
