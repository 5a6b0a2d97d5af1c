#include "engine/backend/web/web_front_end.h"

// In js/page_events.js.
extern "C" {
int ttOnline();
int ttOpenLink(const char* url);
}

namespace engine::backend::web {

bool BrowserOnline() {
  return ttOnline() != 0;
}

bool OpenBrowserLink(const std::string& url) {
  return ttOpenLink(url.c_str()) != 0;
}

}  // namespace engine::backend::web
