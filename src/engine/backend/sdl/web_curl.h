#pragma once
// The desktop's web client: libcurl on a worker thread per request (requests are rare: the
// consent text). Destroying the client cancels what is in flight and joins the workers;
// results stay readable.
#include <memory>
#include <string>
#include <vector>

#include "engine/services/web.h"

namespace engine::backend::sdl {

// libraryNames are the names libcurl is looked for under, in order; empty means the usual
// ones. The first client to make a request loads the library for the rest of the run, so
// another list (one that names no library, to see the game do without) is loaded apart.
std::unique_ptr<WebClient> MakeCurlWebClient(WebLimits limits = {},
                                             std::vector<std::string> libraryNames = {});

}  // namespace engine::backend::sdl
