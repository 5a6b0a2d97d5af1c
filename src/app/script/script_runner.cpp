#include "app/script/script_runner.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/script/expr_eval.h"
#include "app/state_dump.h"

namespace app::script {

namespace {

using engine::Vec2;
using Event = engine::backend::InputEvent;
using Kind = Command::Kind;

constexpr double kFrameRate = 60.0;

// Thrown to end the run: a failed check or a command that could not be carried out.
struct Failed {
  std::string message;
};
// Thrown when the driver has no more frames to give (the window was closed).
struct Closed {};

class Runner {
 public:
  explicit Runner(FrameDriver& driver) : driver_(driver), scene_(driver.scene()) {}

  void Execute(const Command& c) {
    switch (c.kind) {
      case Kind::Tap: {
        NeedFingerUp("tap");
        Vec2 at = Resolve(c.point, "tap");
        Step({Pointer(Event::Type::PointerDown, at), Pointer(Event::Type::PointerUp, at)});
        break;
      }
      case Kind::Press:
        NeedFingerUp("press");
        Step({Pointer(Event::Type::PointerDown, Resolve(c.point, "press"))});
        break;
      case Kind::Move:
        Slide(scene_.PointerWorld(), c.point, c.steps, "move");
        break;
      case Kind::Release: {
        if (!scene_.PointerHeld()) throw Failed{"release: the finger is not down"};
        Vec2 at = c.hasPoint ? Resolve(c.point, "release") : scene_.PointerWorld();
        Step({Pointer(Event::Type::PointerUp, at)});
        break;
      }
      case Kind::Drag: {
        NeedFingerUp("drag");
        Vec2 from = Resolve(c.point, "drag");
        Step({Pointer(Event::Type::PointerDown, from)});
        Vec2 to = Slide(from, c.to, c.steps, "drag");
        // Held still for a frame: contacts are reported while the finger is down.
        Step({});
        Step({Pointer(Event::Type::PointerUp, to)});
        break;
      }
      case Kind::Back:
        Step({Event{Event::Type::BackKey, 0, 0}});
        break;
      case Kind::Key:
        Step({Event{Event::Type::Key, 0, 0, c.key}});
        break;
      case Kind::Lifecycle: {
        std::vector<Event> events;
        for (Event::Type type : c.lifecycle) events.push_back(Event{type, 0, 0});
        Step(events);
        break;
      }
      case Kind::Wait:
        Frames(std::llround(c.seconds * kFrameRate));
        break;
      case Kind::Frames:
        Frames(c.frames);
        break;
      case Kind::Check: {
        Reading reading = Read(c.expr, scene_);
        if (reading.noObject) throw Failed{reading.why};
        if (!Holds(c.expr, reading))
          throw Failed{"check failed: " + c.expr.text + " (actual: " + ShowValue(reading) + ")"};
        break;
      }
      case Kind::WaitUntil:
        WaitUntil(c);
        break;
      case Kind::CheckLog:
        CheckLog(c);
        break;
      case Kind::Dump:
        if (!WriteStateDump(scene_, c.text))
          throw Failed{"dump: could not write \"" + c.text + "\""};
        break;
      case Kind::Screenshot:
        if (!driver_.SaveScreenshot(c.text))
          throw Failed{"screenshot: could not write \"" + c.text + "\""};
        break;
      case Kind::Echo:
        std::cout << c.text << std::endl;
        break;
    }
  }

  void Step(const std::vector<Event>& events) {
    if (!driver_.Step(events)) throw Closed{};
  }

 private:
  // Script points are canvas units from the top-left; the scene takes window pixels.
  Event Pointer(Event::Type type, Vec2 world) const {
    Vec2 screen = scene_.WorldToScreen(world);
    return Event{type, screen.x, screen.y};
  }

  // The world point a finger goes to; a finger cannot reach what is not shown.
  Vec2 Resolve(const Point& point, const char* verb) const {
    if (!point.isObject) return {point.canvas.x, engine::backend::kCanvasHeight - point.canvas.y};
    engine::GameObject* object = scene_.FindPath(point.path);
    if (object == nullptr)
      throw Failed{std::string(verb) + ": " + NoObjectMessage(scene_, point.path)};
    if (!object->activeInHierarchy())
      throw Failed{std::string(verb) + ": \"" + point.path +
                   "\" is not active (a finger cannot reach it)"};
    engine::Rect r = object->WorldRect();
    return {r.x + r.w / 2, r.y + r.h / 2};
  }

  void NeedFingerUp(const char* verb) const {
    if (scene_.PointerHeld())
      throw Failed{std::string(verb) + ": the finger is already down (release it first)"};
  }

  // One pointer move a frame from `from` towards the target, which is looked up again every
  // frame so that a finger follows something that moves. Returns where it ended.
  Vec2 Slide(Vec2 from, const Point& target, int steps, const char* verb) {
    Vec2 at = from;
    for (int i = 1; i <= steps; ++i) {
      Vec2 to = Resolve(target, verb);
      at = from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps));
      Step({Pointer(Event::Type::PointerMove, at)});
    }
    return at;
  }

  void Frames(long long count) {
    for (long long i = 0; i < count; ++i) Step({});
  }

  void WaitUntil(const Command& c) {
    const long long limit = std::llround(c.seconds * kFrameRate);
    for (long long frame = 0;; ++frame) {
      Reading reading = Read(c.expr, scene_);
      if (Holds(c.expr, reading)) return;
      if (frame >= limit) {
        std::ostringstream seconds;
        seconds << c.seconds;
        throw Failed{"waituntil timed out after " + seconds.str() + " s: " + c.expr.text +
                     " (actual: " + ShowValue(reading) + ")"};
      }
      Step({});
    }
  }

  void CheckLog(const Command& c) {
    using Match = Command::LogMatch;
    bool errorsOnly = c.logMatch == Match::Error || c.logMatch == Match::NotError;
    bool wanted = c.logMatch == Match::Contains || c.logMatch == Match::Error;
    const engine::Log::Line* found = nullptr;
    for (const engine::Log::Line& line : scene_.log.Lines()) {
      if (errorsOnly && line.kind != engine::Log::Kind::Error) continue;
      if (line.text.find(c.text) != std::string::npos) {
        found = &line;
        break;
      }
    }
    if ((found != nullptr) == wanted) return;
    std::string what = std::string(wanted ? "log has " : "log has no ") +
                       (errorsOnly ? "error" : "line") + " with \"" + c.text + "\"";
    std::string actual = found
                             ? "found \"" + found->text + "\""
                             : "none among " + std::to_string(scene_.log.Lines().size()) + " lines";
    throw Failed{"check failed: " + what + " (actual: " + actual + ")"};
  }

  FrameDriver& driver_;
  engine::Scene& scene_;
};

}  // namespace

int RunScript(const std::string& name, const std::vector<Command>& commands, FrameDriver& driver,
              bool trace) {
  Runner runner(driver);
  const Command* current = nullptr;
  try {
    // Every component has started and the first picture exists before the first command.
    if (driver.scene().time().frame == 0) runner.Step({});
    for (const Command& c : commands) {
      current = &c;
      if (trace) std::cerr << name << ":" << c.line << ": " << Describe(c) << std::endl;
      runner.Execute(c);
    }
  } catch (const Failed& failed) {
    std::cerr << name << ":" << (current ? current->line : 0) << ": " << failed.message
              << std::endl;
    return kScriptFailed;
  } catch (const Closed&) {
    std::cerr << name << ":" << (current ? current->line : 0)
              << ": the window was closed before the script ended" << std::endl;
    return kScriptFailed;
  }
  return kScriptPassed;
}

int RunScriptFile(const std::string& path, FrameDriver& driver, bool trace) {
  // A folder opens as a stream that reads as empty: it would "pass" as a script of no lines.
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) {
    std::cerr << "tinytill: the script " << path << " is a folder, not a file" << std::endl;
    return kScriptInvalid;
  }
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    std::cerr << "tinytill: cannot read the script " << path << std::endl;
    return kScriptInvalid;
  }
  std::ostringstream text;
  text << file.rdbuf();
  ParsedScript parsed = ParseScript(text.str());
  for (const ParseError& error : parsed.errors)
    std::cerr << path << ":" << error.line << ": " << error.message << std::endl;
  if (!parsed.errors.empty()) return kScriptInvalid;
  return RunScript(path, parsed.commands, driver, trace);
}

}  // namespace app::script
