// tinytill: the game in a window, or headless for scripts and tests (see --help).
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "app/app_options.h"
#include "app/demo_loop.h"
#include "app/desktop_front_end.h"
#include "app/headless_loop.h"
#include "app/window_loop.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  app::ParsedOptions parsed = app::ParseAppOptions(args);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "tinytill: %s\nSee tinytill --help for the options.\n",
                 parsed.error.c_str());
    return 2;
  }
  const app::AppOptions& options = parsed.options;
  if (options.help) {
    std::fputs(app::HelpText().c_str(), stdout);
    return 0;
  }
  app::FrontEnd frontEnd =
      options.headless ? app::MakeHeadlessFrontEnd(options) : app::MakeWindowFrontEnd(options);
  if (options.demo) return app::RunDemo(options, std::move(frontEnd));
  return options.headless ? app::RunHeadless(options, std::move(frontEnd))
                          : app::RunWindow(options, std::move(frontEnd));
}
