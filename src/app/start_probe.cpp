#include "app/start_probe.h"

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/menu_manager.h"
#include "engine/game_object.h"

namespace app {

namespace {

using Event = engine::backend::InputEvent;

StartFigures FiguresNow() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  StartFigures figures;
  figures.unixNs = std::chrono::duration_cast<std::chrono::nanoseconds>(
                       std::chrono::system_clock::now().time_since_epoch())
                       .count();
  figures.cpuUs = static_cast<long long>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000000 +
                  usage.ru_utime.tv_usec + usage.ru_stime.tv_usec;
  figures.maxRssKb = usage.ru_maxrss;
  return figures;
}

void PrintFigures(const char* what, const StartFigures& figures, long long frames,
                  const char* more = "") {
  std::printf("%s_unix_ns=%lld cpu_us=%lld maxrss_kb=%ld frames=%lld%s\n", what, figures.unixNs,
              figures.cpuUs, figures.maxRssKb, frames, more);
  std::fflush(stdout);
}

}  // namespace

StartProbe::StartProbe() {
  const char* exitAfterFirst = std::getenv("TINYTILL_EXIT_AFTER_FIRST_PRESENT");
  exitAfterFirstPresent_ = exitAfterFirst && std::strcmp(exitAfterFirst, "1") == 0;
  const char* tapPathText = std::getenv("TINYTILL_EXIT_AFTER_FIRST_TAP");
  tapPath_ = tapPathText ? tapPathText : "";
}

bool StartProbe::BeforeTurn(engine::Scene& scene, RealTimeStepper& stepper) {
  tapped_ = false;
  if (tapPath_.empty()) return false;
  beforeTurn_ = FiguresNow();
  stackBefore_.clear();
  if (const core::MenuManager* menus = core::MenuManager::Instance()) stackBefore_ = menus->Stack();
  if (const engine::GameObject* control = scene.FindPath(tapPath_);
      control && control->activeInHierarchy()) {
    const engine::Vec3 at = control->position();
    const engine::Vec2 screen = scene.WorldToScreen({at.x, at.y});
    stepper.AddEvent({Event::Type::PointerDown, screen.x, screen.y});
    stepper.AddEvent({Event::Type::PointerUp, screen.x, screen.y});
    tapped_ = true;
  }
  return true;
}

bool StartProbe::AfterTurn(const RealTimeStepper& stepper, long long turns) {
  if (exitAfterFirstPresent_ && stepper.Presented()) {
    // When the picture came, by the wall clock (the bench knows when it started the run),
    // and what it cost until then; closing down afterwards is not start-up.
    PrintFigures("first_present", FiguresNow(), turns);
    return true;
  }
  if (!tapPath_.empty() && firstPresentNs_ == 0 && stepper.Presented())
    firstPresentNs_ = FiguresNow().unixNs;
  if (tapped_) {
    const core::MenuManager* menus = core::MenuManager::Instance();
    if (menus && menus->Stack() != stackBefore_) {
      // And when the turn that acted on it, and showed it, was over; and the first present
      // of the same run, to set the two side by side.
      const std::string acted = " acted_unix_ns=" + std::to_string(FiguresNow().unixNs) +
                                " present_unix_ns=" + std::to_string(firstPresentNs_);
      PrintFigures("first_tap", beforeTurn_, turns - 1, acted.c_str());
      return true;
    }
  }
  return false;
}

}  // namespace app
