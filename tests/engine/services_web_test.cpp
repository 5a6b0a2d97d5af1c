#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/services/web.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr std::size_t kMaxBytes = 1024;

// A small HTTP/1.1 server on 127.0.0.1 with a few fixed answers, one thread per connection.
class TinyServer {
 public:
  TinyServer() {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    socklen_t len = sizeof addr;
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(listener_, 16) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
      ADD_FAILURE() << "cannot listen on 127.0.0.1";
      return;
    }
    port_ = ntohs(addr.sin_port);
    acceptor_ = std::thread([this] { AcceptLoop(); });
  }
  ~TinyServer() {
    stop_ = true;
    if (acceptor_.joinable()) acceptor_.join();
    ::close(listener_);
    std::lock_guard<std::mutex> lock(mutex_);
    for (std::thread& t : handlers_) t.join();
  }

  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

 private:
  void AcceptLoop() {
    while (!stop_) {
      pollfd p{listener_, POLLIN, 0};
      if (::poll(&p, 1, 20) <= 0) continue;
      int client = ::accept(listener_, nullptr, nullptr);
      if (client < 0) continue;
      std::lock_guard<std::mutex> lock(mutex_);
      handlers_.emplace_back([this, client] {
        Handle(client);
        ::close(client);
      });
    }
  }

  static void Send(int fd, const std::string& bytes) {
    ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
  }
  static std::string Head(const std::string& status, const std::string& type) {
    return "HTTP/1.1 " + status + "\r\nContent-Type: " + type + "\r\nConnection: close\r\n";
  }
  static void Answer(int fd, const std::string& status, const std::string& type,
                     const std::string& body) {
    Send(fd,
         Head(status, type) + "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body);
  }

  void Handle(int fd) {
    std::string request;
    char buffer[1024];
    while (request.find("\r\n\r\n") == std::string::npos && request.size() < 16384) {
      ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
      if (n <= 0) return;
      request.append(buffer, static_cast<std::size_t>(n));
    }
    std::string path = request.substr(4, request.find(' ', 4) - 4);  // "GET /path HTTP/1.1"
    if (path == "/text") {
      Answer(fd, "200 OK", "text/plain; charset=utf-8", "hello till");
    } else if (path == "/page") {
      Answer(fd, "200 OK", "text/html", "<!doctype html><html><body><p>Shop</p></body></html>");
    } else if (path == "/moved") {
      Send(fd, Head("302 Found", "text/plain") + "Location: /text\r\nContent-Length: 0\r\n\r\n");
    } else if (path == "/big") {  // the size is announced
      Answer(fd, "200 OK", "text/plain", std::string(kMaxBytes + 1, 'b'));
    } else if (path == "/big-stream") {  // no length: the body just keeps coming
      Send(fd, Head("200 OK", "text/plain") + "\r\n");
      for (int i = 0; i < 64 && !stop_; ++i) Send(fd, std::string(256, 's'));
    } else if (path == "/slow") {  // answers after 3 s, or gives up when the client leaves
      pollfd p{fd, POLLIN, 0};
      for (int waited = 0; waited < 3000 && !stop_ && ::poll(&p, 1, 50) == 0; waited += 50) {
      }
      Answer(fd, "200 OK", "text/plain", "late");
    } else {
      Answer(fd, "404 Not Found", "text/plain", "no such page");
    }
  }

  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread acceptor_;
  std::mutex mutex_;
  std::vector<std::thread> handlers_;
};

bool WaitDone(const engine::WebResult& r, std::chrono::milliseconds limit = 5s) {
  auto deadline = Clock::now() + limit;
  while (!r.done.load(std::memory_order_acquire)) {
    if (Clock::now() > deadline) return false;
    std::this_thread::sleep_for(2ms);
  }
  return true;
}

class CurlWebTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("NO_PROXY", "127.0.0.1", 1);
    ::setenv("no_proxy", "127.0.0.1", 1);
  }
  TinyServer server_;
  std::unique_ptr<engine::WebClient> client_ =
      engine::MakeCurlWebClient({.timeoutSeconds = 0.5, .maxBytes = kMaxBytes});
};

TEST_F(CurlWebTest, PlainTextAndHtmlArrive) {
  auto text = client_->Get(server_.Url("/text"));
  auto page = client_->Get(server_.Url("/page"));
  auto moved = client_->Get(server_.Url("/moved"));
  ASSERT_TRUE(WaitDone(*text));
  ASSERT_TRUE(WaitDone(*page));
  ASSERT_TRUE(WaitDone(*moved));
  EXPECT_TRUE(text->ok) << text->error;
  EXPECT_EQ(text->status, 200);
  EXPECT_EQ(text->text, "hello till");
  EXPECT_TRUE(page->ok) << page->error;
  EXPECT_EQ(page->text, "<!doctype html><html><body><p>Shop</p></body></html>");
  EXPECT_TRUE(moved->ok) << moved->error;
  EXPECT_EQ(moved->text, "hello till");
}

TEST_F(CurlWebTest, NotFoundFails) {
  auto r = client_->Get(server_.Url("/nothing-here"));
  ASSERT_TRUE(WaitDone(*r));
  EXPECT_FALSE(r->ok);
  EXPECT_EQ(r->status, 404);
  EXPECT_TRUE(r->text.empty());
  EXPECT_NE(r->error.find("404"), std::string::npos) << r->error;
}

TEST_F(CurlWebTest, TooLargeBodyFails) {
  for (const char* path : {"/big", "/big-stream"}) {
    auto r = client_->Get(server_.Url(path));
    ASSERT_TRUE(WaitDone(*r)) << path;
    EXPECT_FALSE(r->ok) << path;
    EXPECT_TRUE(r->text.empty()) << path;
    EXPECT_NE(r->error.find("too large"), std::string::npos) << path << ": " << r->error;
  }
}

TEST_F(CurlWebTest, SlowAnswerTimesOut) {
  auto start = Clock::now();
  auto r = client_->Get(server_.Url("/slow"));
  ASSERT_TRUE(WaitDone(*r, 2500ms));
  EXPECT_LT(Clock::now() - start, 2s);
  EXPECT_FALSE(r->ok);
  EXPECT_NE(r->error.find("timed out"), std::string::npos) << r->error;
}

TEST_F(CurlWebTest, OnlyHttpSchemesAreFetched) {
  auto r = client_->Get("file:///etc/hostname");
  ASSERT_TRUE(WaitDone(*r));
  EXPECT_FALSE(r->ok);
  EXPECT_FALSE(r->error.empty());
}

TEST_F(CurlWebTest, ClientDestroyedMidRequestCancelsAndLeavesResultReadable) {
  auto patient = engine::MakeCurlWebClient({.timeoutSeconds = 30, .maxBytes = kMaxBytes});
  auto r = patient->Get(server_.Url("/slow"));
  std::this_thread::sleep_for(50ms);
  auto start = Clock::now();
  patient.reset();  // joins the worker, which notices the cancel within about a second
  EXPECT_LT(Clock::now() - start, 2500ms);
  EXPECT_TRUE(r->done.load(std::memory_order_acquire));
  EXPECT_FALSE(r->ok);
}

TEST(OfflineWeb, FailsAtOnce) {
  auto client = engine::MakeOfflineWebClient();
  auto r = client->Get("https://example.com/consent");
  EXPECT_TRUE(r->done.load(std::memory_order_acquire));
  EXPECT_FALSE(r->ok);
  EXPECT_EQ(r->error, "offline");
}

}  // namespace
