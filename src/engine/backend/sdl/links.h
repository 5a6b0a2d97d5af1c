#pragma once
// Opening a link in the desktop's browser (xdg-open and the like, through SDL).
#include <string>

namespace engine::backend::sdl {

// false when the system could not hand the link on.
bool OpenUrl(const std::string& url);

}  // namespace engine::backend::sdl
