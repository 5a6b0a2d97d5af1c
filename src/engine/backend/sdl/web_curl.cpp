#include <curl/curl.h>

#include <algorithm>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/backend/sdl/web_curl.h"

namespace engine::backend::sdl {
namespace {

void GlobalInitOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

void Finish(WebResult& result, bool ok, std::string error) {
  result.ok = ok;
  result.error = std::move(error);
  if (!ok) result.text.clear();
  // Last: the main thread reads the other fields only after seeing this with acquire.
  result.done.store(true, std::memory_order_release);
}

struct Transfer {
  WebResult* result;
  std::size_t maxBytes;
  bool tooLarge = false;
  const std::atomic<bool>* cancel;
};

std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  std::size_t n = size * count;
  if (t->result->text.size() + n > t->maxBytes) {
    t->tooLarge = true;
    return 0;  // anything but n aborts the transfer with CURLE_WRITE_ERROR
  }
  t->result->text.append(data, n);
  return n;
}

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  auto* t = static_cast<Transfer*>(user);
  return t->cancel->load(std::memory_order_relaxed) ? 1 : 0;
}

// Runs on the worker thread. Touches only what it owns or shares by shared_ptr, never the
// client, so it stays valid whatever the main thread does meanwhile.
void RunRequest(std::shared_ptr<WebResult> result, std::string url, WebLimits limits,
                std::shared_ptr<const std::atomic<bool>> cancel) {
  CURL* curl = curl_easy_init();
  if (curl == nullptr) {
    Finish(*result, false, "curl: cannot create a handle");
    return;
  }
  Transfer transfer{result.get(), limits.maxBytes, false, cancel.get()};
  char errorBuffer[CURL_ERROR_SIZE] = {};
  long timeoutMs = static_cast<long>(std::max(1.0, limits.timeoutSeconds * 1000.0));

  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 3L);
#if LIBCURL_VERSION_NUM >= 0x075500  // 7.85.0
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
#else
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS,
                   static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
#endif
  // Rejects early when the server announces a larger body; the write callback catches the rest.
  curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBytes));
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnBody);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
  curl_easy_setopt(curl, CURLOPT_USERAGENT, "TinyTill/0.1");

  CURLcode rc = curl_easy_perform(curl);
  long status = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  curl_easy_cleanup(curl);
  result->status = status;

  const std::string limit = std::to_string(limits.maxBytes);
  if (transfer.tooLarge || rc == CURLE_FILESIZE_EXCEEDED) {
    Finish(*result, false, "answer too large (more than " + limit + " bytes) from " + url);
  } else if (rc == CURLE_ABORTED_BY_CALLBACK) {
    Finish(*result, false, "request cancelled: " + url);
  } else if (rc != CURLE_OK) {
    std::string why = errorBuffer[0] != '\0' ? errorBuffer : curl_easy_strerror(rc);
    Finish(*result, false, "curl: " + why + " (" + url + ")");
  } else if (status >= 400) {
    Finish(*result, false, "HTTP status " + std::to_string(status) + " from " + url);
  } else if (status < 200 || status >= 300) {
    Finish(*result, false, "unexpected HTTP status " + std::to_string(status) + " from " + url);
  } else {
    Finish(*result, true, "");
  }
}

class CurlWebClient final : public WebClient {
 public:
  explicit CurlWebClient(WebLimits limits) : limits_(limits) { GlobalInitOnce(); }

  // Cancels what is still running (the progress callback sees the flag within about a
  // second, and curl's own timeout bounds it anyway), then waits for every worker.
  ~CurlWebClient() override {
    cancel_->store(true, std::memory_order_relaxed);
    std::lock_guard<std::mutex> lock(mutex_);
    for (Worker& w : workers_) {
      if (w.thread.joinable()) w.thread.join();
    }
  }

  std::shared_ptr<WebResult> Get(const std::string& url) override {
    auto result = std::make_shared<WebResult>();
    std::lock_guard<std::mutex> lock(mutex_);
    ReapFinished();
    auto finished = std::make_shared<std::atomic<bool>>(false);
    try {
      std::thread thread([result, url, limits = limits_, cancel = cancel_, finished] {
        RunRequest(result, url, limits, cancel);
        finished->store(true, std::memory_order_release);
      });
      workers_.push_back(Worker{std::move(thread), std::move(finished)});
    } catch (const std::system_error& e) {
      Finish(*result, false, std::string("cannot start a web worker: ") + e.what());
    }
    return result;
  }

 private:
  struct Worker {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> finished;
  };

  // Joins the workers whose request is over so the list does not grow with every request.
  void ReapFinished() {
    for (Worker& w : workers_) {
      if (w.thread.joinable() && w.finished->load(std::memory_order_acquire)) w.thread.join();
    }
    std::erase_if(workers_, [](const Worker& w) { return !w.thread.joinable(); });
  }

  WebLimits limits_;
  std::shared_ptr<std::atomic<bool>> cancel_ = std::make_shared<std::atomic<bool>>(false);
  std::mutex mutex_;
  std::vector<Worker> workers_;
};

}  // namespace

std::unique_ptr<WebClient> MakeCurlWebClient(WebLimits limits) {
  return std::make_unique<CurlWebClient>(limits);
}

}  // namespace engine::backend::sdl
