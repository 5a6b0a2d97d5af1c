// libcurl is opened on the first request, not linked: it brings some thirty libraries of its
// own, and loading them all at start-up delays the first picture for a text that is asked for
// seldom, if ever. The header gives the types and constants only.
#define CURL_DISABLE_TYPECHECK
#include "engine/backend/sdl/web_curl.h"

#include <curl/curl.h>
#include <dlfcn.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

namespace engine::backend::sdl {
namespace {

// The few libcurl calls the client makes, looked up in the library once it is opened.
struct CurlApi {
  CURLcode (*globalInit)(long);
  CURL* (*easyInit)();
  CURLcode (*easySetopt)(CURL*, CURLoption, ...);
  CURLcode (*easyPerform)(CURL*);
  CURLcode (*easyGetinfo)(CURL*, CURLINFO, ...);
  void (*easyCleanup)(CURL*);
  const char* (*easyStrerror)(CURLcode);
};

template <class F>
bool Look(void* library, const char* name, F& out) {
  out = reinterpret_cast<F>(dlsym(library, name));
  return out != nullptr;
}

struct LoadedCurl {
  CurlApi api{};
  bool loaded = false;
  std::string why;
};

LoadedCurl Load(const std::vector<std::string>& names) {
  LoadedCurl curl;
  CurlApi& api = curl.api;
  void* library = nullptr;
  for (const std::string& name : names) {
    library = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library) break;
  }
  if (!library) {
    const char* error = dlerror();
    curl.why = std::string("libcurl could not be loaded (") + (error ? error : "not found") + ")";
  } else if (!Look(library, "curl_global_init", api.globalInit) ||
             !Look(library, "curl_easy_init", api.easyInit) ||
             !Look(library, "curl_easy_setopt", api.easySetopt) ||
             !Look(library, "curl_easy_perform", api.easyPerform) ||
             !Look(library, "curl_easy_getinfo", api.easyGetinfo) ||
             !Look(library, "curl_easy_cleanup", api.easyCleanup) ||
             !Look(library, "curl_easy_strerror", api.easyStrerror)) {
    curl.why = "libcurl lacks a function the game needs";
  } else if (api.globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
    curl.why = "libcurl could not start";
  } else {
    curl.loaded = true;
  }
  if (!curl.loaded) std::fprintf(stderr, "tinytill: no web requests: %s\n", curl.why.c_str());
  return curl;
}

// The opened library, or nullptr (with why in `problem`) when it cannot be had. Opened on
// first use, once per list of names (the game has one), and kept for the rest of the run.
const CurlApi* Curl(const std::vector<std::string>& names, std::string& problem) {
  static std::mutex mutex;
  static std::map<std::vector<std::string>, LoadedCurl> loaded;
  std::lock_guard<std::mutex> lock(mutex);
  auto it = loaded.find(names);
  if (it == loaded.end()) it = loaded.emplace(names, Load(names)).first;
  problem = it->second.why;
  return it->second.loaded ? &it->second.api : nullptr;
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
void RunRequest(const CurlApi& api, std::shared_ptr<WebResult> result, std::string url,
                WebLimits limits, std::shared_ptr<const std::atomic<bool>> cancel) {
  CURL* curl = api.easyInit();
  if (curl == nullptr) {
    Finish(*result, false, "curl: cannot create a handle");
    return;
  }
  Transfer transfer{result.get(), limits.maxBytes, false, cancel.get()};
  char errorBuffer[CURL_ERROR_SIZE] = {};
  long timeoutMs = static_cast<long>(std::max(1.0, limits.timeoutSeconds * 1000.0));

  api.easySetopt(curl, CURLOPT_URL, url.c_str());
  api.easySetopt(curl, CURLOPT_NOSIGNAL, 1L);
  api.easySetopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
  api.easySetopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  api.easySetopt(curl, CURLOPT_MAXREDIRS, 3L);
#if LIBCURL_VERSION_NUM >= 0x075500  // 7.85.0
  api.easySetopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  api.easySetopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
#else
  api.easySetopt(curl, CURLOPT_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
  api.easySetopt(curl, CURLOPT_REDIR_PROTOCOLS,
                 static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
#endif
  // Rejects early when the server announces a larger body; the write callback catches the rest.
  api.easySetopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBytes));
  api.easySetopt(curl, CURLOPT_WRITEFUNCTION, OnBody);
  api.easySetopt(curl, CURLOPT_WRITEDATA, &transfer);
  api.easySetopt(curl, CURLOPT_NOPROGRESS, 0L);
  api.easySetopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
  api.easySetopt(curl, CURLOPT_XFERINFODATA, &transfer);
  api.easySetopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
  api.easySetopt(curl, CURLOPT_USERAGENT, "TinyTill/0.1");

  CURLcode rc = api.easyPerform(curl);
  long status = 0;
  api.easyGetinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  api.easyCleanup(curl);
  result->status = status;

  const std::string limit = std::to_string(limits.maxBytes);
  if (transfer.tooLarge || rc == CURLE_FILESIZE_EXCEEDED) {
    Finish(*result, false, "answer too large (more than " + limit + " bytes) from " + url);
  } else if (rc == CURLE_ABORTED_BY_CALLBACK) {
    Finish(*result, false, "request cancelled: " + url);
  } else if (rc != CURLE_OK) {
    std::string why = errorBuffer[0] != '\0' ? errorBuffer : api.easyStrerror(rc);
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
  CurlWebClient(WebLimits limits, std::vector<std::string> libraryNames)
      : limits_(limits), libraryNames_(std::move(libraryNames)) {}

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
    std::string problem;
    const CurlApi* api = Curl(libraryNames_, problem);
    if (!api) {
      Finish(*result, false, "web request not made: " + problem + " (" + url + ")");
      return result;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    ReapFinished();
    auto finished = std::make_shared<std::atomic<bool>>(false);
    try {
      std::thread thread([api, result, url, limits = limits_, cancel = cancel_, finished] {
        RunRequest(*api, result, url, limits, cancel);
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
  std::vector<std::string> libraryNames_;
  std::shared_ptr<std::atomic<bool>> cancel_ = std::make_shared<std::atomic<bool>>(false);
  std::mutex mutex_;
  std::vector<Worker> workers_;
};

}  // namespace

std::unique_ptr<WebClient> MakeCurlWebClient(WebLimits limits,
                                             std::vector<std::string> libraryNames) {
  if (libraryNames.empty()) libraryNames = {"libcurl.so.4", "libcurl-gnutls.so.4", "libcurl.so"};
  return std::make_unique<CurlWebClient>(limits, std::move(libraryNames));
}

}  // namespace engine::backend::sdl
