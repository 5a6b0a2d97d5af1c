#pragma once
#include "app/app_options.h"

namespace app {

// The player robot plays the chosen levels: in the window for anyone to watch, or headless as
// fast as the machine allows. Returns 0 when every chosen level was completed.
int RunDemo(const AppOptions& options);

}  // namespace app
