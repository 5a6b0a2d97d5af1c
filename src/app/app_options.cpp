#include "app/app_options.h"

#include <charconv>
#include <functional>
#include <map>

namespace app {

namespace {

template <class T>
bool ParseNumber(const std::string& text, T& out) {
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

bool ParseSize(const std::string& text, int& w, int& h) {
  std::size_t x = text.find('x');
  if (x == std::string::npos) return false;
  return ParseNumber(text.substr(0, x), w) && ParseNumber(text.substr(x + 1), h) && w > 0 && h > 0;
}

bool ParseRange(const std::string& text, int& first, int& last) {
  std::size_t dash = text.find('-');
  if (dash == std::string::npos) {
    if (!ParseNumber(text, first)) return false;
    last = first;
  } else if (!ParseNumber(text.substr(0, dash), first) ||
             !ParseNumber(text.substr(dash + 1), last)) {
    return false;
  }
  return first >= 1 && last >= first;
}

struct Flag {
  bool takesValue;
  // Returns an error text, empty when the value was fine.
  std::function<std::string(AppOptions&, const std::string&)> apply;
};

std::map<std::string, Flag> Flags() {
  auto set = [](bool AppOptions::*field) {
    return Flag{false, [field](AppOptions& o, const std::string&) {
                  o.*field = true;
                  return std::string();
                }};
  };
  auto text = [](std::string AppOptions::*field) {
    return Flag{true, [field](AppOptions& o, const std::string& v) {
                  if (v.empty()) return std::string("needs a non-empty value");
                  o.*field = v;
                  return std::string();
                }};
  };
  std::map<std::string, Flag> flags;
  flags["--help"] = set(&AppOptions::help);
  flags["-h"] = set(&AppOptions::help);
  flags["--headless"] = set(&AppOptions::headless);
  flags["--fresh-save"] = set(&AppOptions::freshSave);
  flags["--offline"] = set(&AppOptions::offline);
  flags["--reduced-motion"] = set(&AppOptions::reducedMotion);
  flags["--taps-only"] = set(&AppOptions::tapsOnly);
  flags["--fullscreen"] = set(&AppOptions::fullscreen);
  flags["--demo"] = set(&AppOptions::demo);
  flags["--script"] = text(&AppOptions::scriptPath);
  flags["--save"] = text(&AppOptions::savePath);
  flags["--screenshot"] = text(&AppOptions::screenshotPath);
  flags["--dump"] = text(&AppOptions::dumpPath);
  flags["--data"] = text(&AppOptions::dataDir);
  flags["--lang"] = text(&AppOptions::language);
  flags["--frames"] = {true, [](AppOptions& o, const std::string& v) {
                         if (!ParseNumber(v, o.frames) || o.frames < 0)
                           return std::string("needs a whole number of frames, 0 or more");
                         return std::string();
                       }};
  flags["--seed"] = {true, [](AppOptions& o, const std::string& v) {
                       std::uint64_t seed = 0;
                       if (!ParseNumber(v, seed)) return std::string("needs a whole number");
                       o.seed = seed;
                       return std::string();
                     }};
  flags["--window"] = {true, [](AppOptions& o, const std::string& v) {
                         if (!ParseSize(v, o.windowWidth, o.windowHeight))
                           return std::string("needs a size such as 1280x720");
                         return std::string();
                       }};
  flags["--levels"] = {true, [](AppOptions& o, const std::string& v) {
                         if (!ParseRange(v, o.firstLevel, o.lastLevel))
                           return std::string("needs a level or a range such as 1-5");
                         return std::string();
                       }};
  flags["--category"] = {true, [](AppOptions& o, const std::string& v) {
                           if (!ParseNumber(v, o.category) || (o.category != 1 && o.category != 2))
                             return std::string("needs 1 or 2");
                           return std::string();
                         }};
  return flags;
}

}  // namespace

ParsedOptions ParseAppOptions(const std::vector<std::string>& args) {
  ParsedOptions parsed;
  const std::map<std::string, Flag> flags = Flags();
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string name = args[i];
    std::optional<std::string> value;
    if (std::size_t eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
      value = name.substr(eq + 1);
      name = name.substr(0, eq);
    }
    auto it = flags.find(name);
    if (it == flags.end()) {
      parsed.error = name.rfind("-", 0) == 0 ? "unknown option " + name
                                             : "unexpected argument \"" + name + "\"";
      return parsed;
    }
    const Flag& flag = it->second;
    if (!flag.takesValue && value) {
      parsed.error = name + " takes no value";
      return parsed;
    }
    if (flag.takesValue && !value) {
      if (i + 1 >= args.size()) {
        parsed.error = name + " needs a value";
        return parsed;
      }
      value = args[++i];
    }
    if (std::string why = flag.apply(parsed.options, value.value_or("")); !why.empty()) {
      parsed.error = name + " " + why + " (got \"" + value.value_or("") + "\")";
      return parsed;
    }
  }
  const AppOptions& o = parsed.options;
  if (!o.demo && (o.firstLevel != 0 || o.category != 0))
    parsed.error = "--levels and --category only go with --demo";
  return parsed;
}

std::string HelpText() {
  return R"(Usage: tinytill [options]

Plays Tiny Till in a window. With --headless the game runs without a window or sound, on a
virtual clock of 1/60 s frames, as fast as the machine allows (for scripts and tests).

  --headless          no window and no sound device; fixed 1/60 s frames
  --script FILE       run a script of taps, drags and checks (see docs/scripting.md); in
                      a window it plays visibly, then the game goes on
  --frames N          run N more frames of 1/60 s (after the script, if there is one);
                      in a window, it then closes
  --seed N            seed of the game's random numbers (default: 1 headless, the clock
                      in a window)
  --save FILE         settings file (default: the per-user save file)
  --fresh-save        delete the settings file (and its -wal and -shm files) first
  --screenshot FILE   write a PNG of the last frame on exit
  --dump FILE         write the state of the last frame as JSON on exit
  --offline           behave as if there were no network
  --reduced-motion    no pulsing, shaking or sliding (as a device's reduced-motion setting)
  --data DIR          folder of the game's data files
  --lang CODE         play this run in a language: en, es, pt-BR, fr, hi, ar, zh-CN
                      (default: the one chosen in Settings, else the system's, else
                      English; headless runs do not ask the system)
  --window WxH        window size in pixels (default 1280x720)
  --fullscreen        fill the screen
  --demo              let the player robot play (with --levels A-B, --category 1|2)
  --taps-only         with --demo: the robot taps each piece and then where it goes, no drags
  -h, --help          show this text

Exit status: 0 when the run (and its script) ended normally, 1 when a script check failed
or the game could not start, 2 for a command line or script that was not understood.
)";
}

}  // namespace app
