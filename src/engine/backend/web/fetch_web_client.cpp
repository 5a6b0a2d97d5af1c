#include <emscripten.h>

#include <algorithm>
#include <map>

#include "engine/backend/web/web_front_end.h"

// In js/fetch_text.js.
extern "C" {
void ttFetchText(int id, const char* url, double timeoutMs, double maxBytes);
void ttFetchCancelAll();
}

namespace engine::backend::web {
namespace {

void Finish(WebResult& result, bool ok, std::string error) {
  result.ok = ok;
  result.error = std::move(error);
  if (!ok) result.text.clear();
  result.done.store(true, std::memory_order_release);
}

// fetch() answers on the page's one thread, between frames, so no locking is needed; the
// routine waiting for a result sees it done at its next frame.
class FetchWebClient final : public WebClient {
 public:
  explicit FetchWebClient(WebLimits limits) : limits_(limits) { current_ = this; }

  ~FetchWebClient() override {
    ttFetchCancelAll();
    for (auto& [id, request] : pending_)
      Finish(*request.result, false, "request cancelled: " + request.url);
    if (current_ == this) current_ = nullptr;
  }

  std::shared_ptr<WebResult> Get(const std::string& url) override {
    auto result = std::make_shared<WebResult>();
    const int id = nextId_++;
    pending_.emplace(id, Request{result, url});
    ttFetchText(id, url.c_str(), std::max(1.0, limits_.timeoutSeconds * 1000.0),
                static_cast<double>(limits_.maxBytes));
    return result;
  }

  static void Answer(int id, int status, bool ok, const char* body, int length,
                     const char* error) {
    if (current_ == nullptr) return;
    auto it = current_->pending_.find(id);
    if (it == current_->pending_.end()) return;
    std::shared_ptr<WebResult> result = it->second.result;
    current_->pending_.erase(it);
    result->status = status;
    if (ok && body != nullptr && length > 0) result->text.assign(body, length);
    Finish(*result, ok, ok ? std::string() : std::string(error ? error : "fetch failed"));
  }

 private:
  struct Request {
    std::shared_ptr<WebResult> result;
    std::string url;
  };
  static inline FetchWebClient* current_ = nullptr;
  WebLimits limits_;
  int nextId_ = 1;
  std::map<int, Request> pending_;
};

}  // namespace

std::unique_ptr<WebClient> MakeFetchWebClient(WebLimits limits) {
  return std::make_unique<FetchWebClient>(limits);
}

}  // namespace engine::backend::web

extern "C" EMSCRIPTEN_KEEPALIVE void tt_web_fetch_done(int id, int status, int ok,
                                                       const char* body, int length,
                                                       const char* error) {
  engine::backend::web::FetchWebClient::Answer(id, status, ok != 0, body, length, error);
}
