// window_soak: memory over a long session in the game's own window. The player robot plays
// the till's levels and then, after a tap on Home, the shop's, as fast as it can, and every Nth
// frame is drawn and presented in the window exactly as the game does it, so that every text, price
// and emoji of the session passes through the renderer and its caches.
//
//   window_soak [--levels A-B] [--present-every N] [--save FILE]
//
// Prints one line per category and a last one: levels played, frames, presents, the resident
// memory now (/proc/self/statm) and the peak (getrusage). Needs a display (Xvfb) or
// SDL_VIDEODRIVER=dummy.
#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "app/app_options.h"
#include "app/desktop_front_end.h"
#include "app/game_host.h"
#include "core/game_manager.h"
#include "core/menu_manager.h"
#include "measure.h"
#include "robot/finger.h"
#include "robot/player_robot.h"
#include "robot/scene_look.h"

namespace {

constexpr float kFrameSeconds = 1.0f / 60.0f;

long ResidentKb() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// The heap in use and what malloc holds from the system for it (the difference is free space
// it has not given back), to tell live memory from fragmentation.
std::string HeapKb() {
  const struct mallinfo2 info = mallinfo2();
  char text[96];
  std::snprintf(text, sizeof text, "heap_used_kb=%zu heap_held_kb=%zu",
                (info.uordblks + info.hblkhd) / 1024, (info.arena + info.hblkhd) / 1024);
  return text;
}

// From the results of the till's last level to the main menu, with a tap on Home as a player
// would; the shop's robot starts from there.
template <class Step>
bool GoHome(app::GameHost& host, Step& step) {
  robot::Finger finger;
  for (int f = 0; f < 600; ++f) {
    core::GameManager* gm = core::GameManager::Instance();
    if (gm && gm->CurrentState() == core::GameState::MainMenu && finger.Idle()) return true;
    core::MenuManager* menus = core::MenuManager::Instance();
    if (gm && menus && finger.Idle() && gm->CurrentState() == core::GameState::LevelComplete) {
      engine::GameObject* screen = menus->LiveScreen(gm->CurrentState());
      engine::GameObject* home = screen ? robot::FindNamed(*screen, "HomeButton") : nullptr;
      if (home && robot::Pressable(*home)) finger.Tap(robot::Centre(*home));
    }
    step(finger.Next(host.scene()));
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);  // lines show as they come, also into a file
  int first = 1, last = 60, every = 20;
  std::string save = "/tmp/tinytill-window-soak.db";
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string arg = argv[i];
    if (arg == "--levels") {
      std::sscanf(argv[i + 1], "%d-%d", &first, &last);
    } else if (arg == "--present-every") {
      every = std::max(1, std::atoi(argv[i + 1]));
    } else if (arg == "--save") {
      save = argv[i + 1];
    } else {
      std::fprintf(stderr, "usage: window_soak [--levels A-B] [--present-every N] [--save FILE]\n");
      return 2;
    }
  }
  app::AppOptions options;
  options.offline = true;
  options.savePath = save;
  options.freshSave = true;
  long long frames = 0, presents = 0;
  int levels = 0;
  // One window and one game for the whole session, as a player has it: the till's levels,
  // then back home from the last one's results and on to the shop's, so everything the till
  // left behind still counts in the peak.
  app::FrontEnd frontEnd = app::MakeWindowFrontEnd(options);
  if (!frontEnd.video) return 1;
  frontEnd.openLink = nullptr;  // the robot's taps never open a browser
  app::GameHost host(options, std::move(frontEnd), 1);
  auto step = [&](const std::vector<engine::backend::InputEvent>& events) {
    host.Frame(kFrameSeconds, events);
    if (frames % every == 0) {
      host.Present();
      ++presents;
    }
    ++frames;
  };
  for (int category = 1; category <= 2; ++category) {
    if (category == 2 && !GoHome(host, step)) {
      std::fprintf(stderr, "window_soak: the till's last results screen did not lead home\n");
      return 1;
    }
    const robot::RobotOptions robotOptions = robot::RobotOptions::FlatOut(category, first, last);
    robot::PlayerRobot bot(robotOptions);
    const long long limit = robotOptions.FrameLimit();
    int reported = 0;
    for (long long f = 0; f < limit && !bot.Finished(); ++f) {
      step(bot.Step(host.scene()));
      // The resident memory now and then, to show whether it grows level by level.
      const int done = bot.LevelsCompleted();
      if (done != reported && (done == 1 || done == 2 || done % 10 == 0)) {
        reported = done;
        std::printf("category=%d level=%d rss_kb=%ld %s\n", category, done, ResidentKb(),
                    HeapKb().c_str());
      }
    }
    levels += bot.LevelsCompleted();
    std::printf("category=%d levels=%d ok=%d frames=%lld presents=%lld rss_kb=%ld maxrss_kb=%ld\n",
                category, bot.LevelsCompleted(), bot.Succeeded() ? 1 : 0, frames, presents,
                ResidentKb(), bench::MaxRssKb());
    if (!bot.Succeeded()) {
      std::fprintf(stderr, "window_soak: %s\n", bot.Failure().c_str());
      return 1;
    }
  }
  std::printf("levels=%d frames=%lld presents=%lld rss_kb=%ld maxrss_kb=%ld\n", levels, frames,
              presents, ResidentKb(), bench::MaxRssKb());
  return 0;
}
