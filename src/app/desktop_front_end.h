#pragma once
// The desktop's front ends, each with the desktop's services: the SQLite save file, libcurl
// for the web, the network interfaces for reachability and, in a window, the system's link
// opener. The rest of the app only sees a FrontEnd.
#include <string>

#include "app/app_options.h"
#include "app/game_host.h"

namespace app {

// An SDL window with sound. The video is null (and nothing else is made) when no window can
// be opened.
FrontEnd MakeWindowFrontEnd(const AppOptions& options);

// The offscreen canvas, silent; links are only recorded. The video is null only when not even
// a memory surface can be made.
FrontEnd MakeHeadlessFrontEnd(const AppOptions& options);

// Removes a settings file and the journal files SQLite keeps beside it.
void DeleteSaveFiles(const std::string& path);
// The languages the environment asks for (LC_ALL, LC_MESSAGES, LANG: the first one set).
std::vector<std::string> SystemLanguages();

}  // namespace app
