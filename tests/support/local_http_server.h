#pragma once
// A tiny HTTP/1.1 server on 127.0.0.1 for tests that fetch from the web: fixed answers by
// path, one thread per connection, and a count of the requests it saw. Anything else answers
// 404. Requests to it bypass any proxy set in the environment.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

class LocalHttpServer {
 public:
  struct Answer {
    std::string status = "200 OK";
    std::string type = "text/plain; charset=utf-8";
    std::string body{};
    int delayMs = 0;        // waits this long first, or until the client hangs up
    std::string headers{};  // more header lines, each ending in "\r\n"
    // Above 0: no length is announced and the body goes out this many times, one piece after
    // another, for a client that must stop reading by itself.
    int pieces = 0;
  };

  explicit LocalHttpServer(std::map<std::string, Answer> answers) : answers_(std::move(answers)) {
    // Requests to 127.0.0.1 must not go through a proxy set in the environment.
    ::setenv("NO_PROXY", "127.0.0.1", 1);
    ::setenv("no_proxy", "127.0.0.1", 1);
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
  ~LocalHttpServer() {
    stop_ = true;
    if (acceptor_.joinable()) acceptor_.join();
    ::close(listener_);
    std::lock_guard<std::mutex> lock(mutex_);
    for (std::thread& t : handlers_) t.join();
  }
  LocalHttpServer(const LocalHttpServer&) = delete;
  LocalHttpServer& operator=(const LocalHttpServer&) = delete;

  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  int Requests() const { return requests_; }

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

  void Handle(int fd) {
    std::string request;
    char buffer[1024];
    while (request.find("\r\n\r\n") == std::string::npos && request.size() < 16384) {
      ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
      if (n <= 0) return;
      request.append(buffer, static_cast<std::size_t>(n));
    }
    ++requests_;
    std::string path = request.substr(4, request.find(' ', 4) - 4);  // "GET /path HTTP/1.1"
    auto it = answers_.find(path);
    Answer answer =
        it != answers_.end()
            ? it->second
            : Answer{.status = "404 Not Found", .type = "text/plain", .body = "no such page"};
    pollfd p{fd, POLLIN, 0};
    for (int waited = 0; waited < answer.delayMs && !stop_ && ::poll(&p, 1, 20) == 0;
         waited += 20) {
    }
    const std::string head = "HTTP/1.1 " + answer.status + "\r\nContent-Type: " + answer.type +
                             "\r\nConnection: close\r\n" + answer.headers;
    if (answer.pieces > 0) {
      Send(fd, head + "\r\n");
      for (int i = 0; i < answer.pieces && !stop_; ++i) Send(fd, answer.body);
      return;
    }
    Send(fd,
         head + "Content-Length: " + std::to_string(answer.body.size()) + "\r\n\r\n" + answer.body);
  }

  static void Send(int fd, const std::string& bytes) {
    ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
  }

  std::map<std::string, Answer> answers_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<int> requests_{0};
  std::thread acceptor_;
  std::mutex mutex_;
  std::vector<std::thread> handlers_;
};

}  // namespace testing_support
