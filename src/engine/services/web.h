#pragma once
#include <atomic>
#include <memory>
#include <string>

namespace engine {

// One web request for a text. The transfer runs on a worker thread; the main thread only
// looks at `done` and reads the fields once it is true.
struct WebResult {
  std::atomic<bool> done{false};
  bool ok = false;    // a complete answer with HTTP status 2xx
  long status = 0;    // HTTP status, 0 when none arrived
  std::string text;   // the body when ok
  std::string error;  // why it failed, for the diagnostic log
};

class WebClient {
 public:
  virtual ~WebClient() = default;
  virtual std::shared_ptr<WebResult> Get(const std::string& url) = 0;
};

struct WebLimits {
  double timeoutSeconds = 8.0;
  std::size_t maxBytes = 256 * 1024;
};

// The front ends bring the real clients (libcurl on the desktop, fetch() in a browser), each
// held to WebLimits. This one answers every request at once with a failure; for runs that must not
// touch the network.
std::unique_ptr<WebClient> MakeOfflineWebClient();

}  // namespace engine
