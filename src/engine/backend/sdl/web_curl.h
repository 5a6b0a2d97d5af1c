#pragma once
// The desktop's web client: libcurl on a worker thread per request (requests are rare: the
// consent text). Destroying the client cancels what is in flight and joins the workers;
// results stay readable.
#include <memory>

#include "engine/services/web.h"

namespace engine::backend::sdl {

std::unique_ptr<WebClient> MakeCurlWebClient(WebLimits limits = {});

}  // namespace engine::backend::sdl
