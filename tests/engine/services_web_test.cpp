#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <string>
#include <thread>

#include "engine/backend/sdl/web_curl.h"
#include "engine/services/web.h"
#include "support/local_http_server.h"

using engine::backend::sdl::MakeCurlWebClient;

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using testing_support::LocalHttpServer;

constexpr std::size_t kMaxBytes = 1024;

// The answers the client is tried on: plain text, a page, a redirect, a body over the limit
// announced and one that just keeps coming, and one that comes after 3 s or when the client
// leaves.
std::map<std::string, LocalHttpServer::Answer> Answers() {
  return {
      {"/text", {.body = "hello till"}},
      {"/page",
       {.type = "text/html", .body = "<!doctype html><html><body><p>Shop</p></body></html>"}},
      {"/moved", {.status = "302 Found", .type = "text/plain", .headers = "Location: /text\r\n"}},
      {"/big", {.type = "text/plain", .body = std::string(kMaxBytes + 1, 'b')}},
      {"/big-stream", {.type = "text/plain", .body = std::string(256, 's'), .pieces = 64}},
      {"/slow", {.type = "text/plain", .body = "late", .delayMs = 3000}},
  };
}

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
  LocalHttpServer server_{Answers()};
  std::unique_ptr<engine::WebClient> client_ =
      MakeCurlWebClient({.timeoutSeconds = 0.5, .maxBytes = kMaxBytes});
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
  auto patient = MakeCurlWebClient({.timeoutSeconds = 30, .maxBytes = kMaxBytes});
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
