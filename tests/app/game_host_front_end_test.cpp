// The game host takes the device's services from the front end it is handed, and stands in
// for each one the front end leaves out, so a new front end brings only what it has.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/game_host.h"
#include "engine/services/log.h"
#include "engine/services/settings_store.h"
#include "engine/services/web.h"
#include "services/game_config.h"
#include "support/still_video.h"

namespace {

using testing_support::StillVideo;

class CountingWeb final : public engine::WebClient {
 public:
  std::shared_ptr<engine::WebResult> Get(const std::string& url) override {
    urls.push_back(url);
    return engine::MakeOfflineWebClient()->Get(url);
  }
  std::vector<std::string> urls;
};

app::FrontEnd VideoOnly() {
  app::FrontEnd frontEnd;
  frontEnd.video = std::make_unique<StillVideo>();
  return frontEnd;
}

TEST(GameHostFrontEnd, EveryServiceLeftOutHasAStandIn) {
  app::AppOptions options;
  app::GameHost host(options, VideoOnly(), 1);
  engine::Scene& scene = host.scene();
  for (int i = 0; i < 30; ++i) host.Frame(1.0f / 60, {});  // sounds play into silence

  // Settings in memory: they work for this run.
  ASSERT_TRUE(scene.settings->SetInt("probe", 3));
  EXPECT_EQ(scene.settings->GetInt("probe"), 3);
  // No network: reachability says offline and a request fails at once.
  EXPECT_FALSE(scene.platform.InternetReachable());
  auto result = scene.web->Get("https://example.com/");
  EXPECT_TRUE(result->done.load());
  EXPECT_FALSE(result->ok);
  // Links are recorded, with nothing to open them (past the game's grown-ups' gate, which
  // is not what is tested here).
  scene.platform.SetLinkGate(nullptr);
  scene.platform.OpenLink("https://example.com/a");
  EXPECT_EQ(scene.platform.OpenedLinks(), std::vector<std::string>{"https://example.com/a"});
}

struct Given {
  int settingsOpened = 0;
  int webClientsMade = 0;
  bool reachable = true;
  std::vector<std::string> linksOpened;
  CountingWeb* web = nullptr;
};

app::FrontEnd WithServices(Given& given) {
  app::FrontEnd frontEnd = VideoOnly();
  frontEnd.openSettings = [&given](engine::Log& log) {
    ++given.settingsOpened;
    log.Info("front end opened the settings");
    auto store = engine::MakeMemorySettings();
    store->SetString("origin", "front end");
    return store;
  };
  frontEnd.makeWebClient = [&given]() -> std::unique_ptr<engine::WebClient> {
    ++given.webClientsMade;
    auto web = std::make_unique<CountingWeb>();
    given.web = web.get();
    return web;
  };
  frontEnd.networkReachable = [&given] { return given.reachable; };
  frontEnd.openLink = [&given](const std::string& url) {
    given.linksOpened.push_back(url);
    return true;
  };
  return frontEnd;
}

TEST(GameHostFrontEnd, TheFrontEndsServicesAreTheOnesUsed) {
  Given given;
  app::AppOptions options;
  app::GameHost host(options, WithServices(given), 1);
  engine::Scene& scene = host.scene();

  EXPECT_EQ(given.settingsOpened, 1);
  EXPECT_TRUE(scene.log.Contains("front end opened the settings"));
  EXPECT_EQ(scene.settings->GetString("origin"), "front end");

  EXPECT_EQ(given.webClientsMade, 1);
  ASSERT_NE(given.web, nullptr);
  std::size_t before = given.web->urls.size();
  scene.web->Get("https://example.com/policy");
  ASSERT_EQ(given.web->urls.size(), before + 1);
  EXPECT_EQ(given.web->urls.back(), "https://example.com/policy");

  // Asked each time, so the game sees the device go offline.
  EXPECT_TRUE(scene.platform.InternetReachable());
  given.reachable = false;
  EXPECT_FALSE(scene.platform.InternetReachable());

  scene.platform.SetLinkGate(nullptr);
  scene.platform.OpenLink("https://example.com/b");
  EXPECT_EQ(given.linksOpened, std::vector<std::string>{"https://example.com/b"});
}

TEST(GameHostFrontEnd, AnOfflineRunNeverAsksForTheWebOrTheNetwork) {
  Given given;
  app::AppOptions options;
  options.offline = true;
  app::GameHost host(options, WithServices(given), 1);
  EXPECT_EQ(given.webClientsMade, 0);
  EXPECT_FALSE(host.scene().platform.InternetReachable());
  EXPECT_EQ(given.settingsOpened, 1);  // progress is still kept offline
}

// A device that is heard, and says when it is told to hold its sound.
class HeldAudio final : public engine::backend::Audio {
 public:
  void LoadClip(const engine::backend::ClipData&) override {}
  void Play(int, const std::string&, float, bool) override {}
  void PlayOneShot(int, const std::string&, float) override {}
  void Stop(int) override {}
  void SetVolume(int, float) override {}
  void SetSuspended(bool suspended) override { held.push_back(suspended); }
  std::vector<bool> held;
};

// Out of sight the sound holds, once, and picks up on coming back; while in the background
// nothing is told twice.
TEST(GameHostFrontEnd, TheSoundHoldsWhileTheAppIsInTheBackground) {
  app::FrontEnd frontEnd = VideoOnly();
  auto audio = std::make_unique<HeldAudio>();
  HeldAudio* device = audio.get();
  frontEnd.audio = std::move(audio);
  app::AppOptions options;
  app::GameHost host(options, std::move(frontEnd), 1);
  using Type = engine::backend::InputEvent::Type;
  host.Frame(1.0f / 60, {});
  EXPECT_TRUE(device->held.empty());
  host.Frame(1.0f / 60, {{Type::WillEnterBackground, 0, 0}, {Type::DidEnterBackground, 0, 0}});
  host.Frame(1.0f / 60, {{Type::DidEnterBackground, 0, 0}});
  host.Frame(1.0f / 60, {});
  EXPECT_EQ(device->held, std::vector<bool>{true});
  host.Frame(1.0f / 60, {{Type::WillEnterForeground, 0, 0}, {Type::DidEnterForeground, 0, 0}});
  EXPECT_EQ(device->held, (std::vector<bool>{true, false}));
}

// The front end's reader is the one way to the shipped files: the level table and the
// configuration come through it, from the data folder.
TEST(GameHostFrontEnd, ShippedFilesAreReadThroughTheFrontEndsReader) {
  // The configuration is read once a process; an earlier test in this one may have read it.
  services::ResetConfig();
  app::FrontEnd frontEnd = VideoOnly();
  std::vector<std::string> asked;
  frontEnd.readFile = [&asked](const std::string& path) -> std::optional<std::string> {
    asked.push_back(path);
    if (path == "pkg/progression.json") return std::string("[]");
    return std::nullopt;
  };
  app::AppOptions options;
  options.dataDir = "pkg";
  app::GameHost host(options, std::move(frontEnd), 1);
  for (int i = 0; i < 3; ++i) host.Frame(1.0f / 60, {});
  EXPECT_NE(std::find(asked.begin(), asked.end(), "pkg/progression.json"), asked.end());
  EXPECT_NE(std::find(asked.begin(), asked.end(), "pkg/config.json"), asked.end());
}

}  // namespace
