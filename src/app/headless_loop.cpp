#include "app/headless_loop.h"

#include <cstdio>

#include "app/game_host.h"
#include "app/script/frame_driver.h"
#include "app/script/script_runner.h"

namespace app {

namespace {

constexpr float kFrameSeconds = 1.0f / 60.0f;
// Headless runs repeat exactly unless a seed is given.
constexpr std::uint64_t kHeadlessSeed = 1;

class HeadlessDriver final : public script::FrameDriver {
 public:
  explicit HeadlessDriver(GameHost& host) : host_(host) {}
  engine::Scene& scene() override { return host_.scene(); }
  bool Step(const std::vector<engine::backend::InputEvent>& events) override {
    HoldForWeb(host_.scene());
    host_.Frame(kFrameSeconds, events);
    return true;
  }
  bool SaveScreenshot(const std::string& path) override { return host_.SaveScreenshot(path); }

 private:
  GameHost& host_;
};

}  // namespace

int RunHeadless(const AppOptions& options, FrontEnd frontEnd) {
  if (!frontEnd.video) {
    std::fprintf(stderr, "tinytill: could not make an offscreen drawing surface\n");
    return 1;
  }
  GameHost host(options, std::move(frontEnd), options.seed.value_or(kHeadlessSeed));
  // Nothing is shown headless: the picture is made only when a screenshot asks for it.
  host.scene().SetDrawEveryFrame(false);
  HeadlessDriver driver(host);

  int status = script::kScriptPassed;
  if (!options.scriptPath.empty()) {
    status = script::RunScriptFile(options.scriptPath, driver, LogEchoRequested());
    if (status == script::kScriptInvalid) return status;
  }
  // A failed script leaves the game as it was at the failure, for the exit files to show.
  if (status == script::kScriptPassed)
    for (int i = 0; i < options.frames; ++i) driver.Step({});
  // The exit files describe a frame, so there is at least one.
  if (host.scene().time().frame == 0) driver.Step({});
  if (!WriteExitFiles(host, options) && status == script::kScriptPassed) status = 1;
  return status;
}

}  // namespace app
