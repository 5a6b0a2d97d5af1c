#pragma once
// Scripts drive the game as a child's finger would and check its state: one command per line
// (the language is described in docs/scripting.md). Parsing reads the whole file first, so a
// mistake on line 40 is reported before the game has run a single frame.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/backend/backend.h"
#include "engine/math.h"

namespace app::script {

// Where a finger goes: an object's centre, or a point on the canvas (origin top-left, y down).
struct Point {
  bool isObject = true;
  std::string path;
  engine::Vec2 canvas;
  bool operator==(const Point&) const = default;
};

// A value read from the state dump, compared with a JSON value.
struct Expr {
  enum class Op { Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual, Contains, NotContains };
  // Either a JSON pointer into the dump ("/state/currentState") or a field of one object.
  bool isObject = false;
  std::string pointer;
  std::string path;
  std::string field;
  Op op = Op::Equal;
  nlohmann::json value;
  std::string text;  // as written, for messages
  bool operator==(const Expr&) const = default;
};

struct Command {
  enum class Kind {
    Tap,
    Press,
    Move,
    Release,
    Drag,
    Back,
    Key,
    Lifecycle,
    Wait,
    Frames,
    Check,
    WaitUntil,
    CheckLog,
    Dump,
    Screenshot,
    Echo
  };
  enum class LogMatch { Contains, NotContains, Error, NotError };

  Kind kind = Kind::Echo;
  int line = 0;
  bool hasPoint = false;  // release may go without one (it lifts where the finger is)
  Point point;            // tap, press, move, release, the start of a drag
  Point to;               // the end of a drag
  int steps = 0;          // move, drag: frames of movement
  double seconds = 0;     // wait; waituntil's limit
  int frames = 0;         // frames
  Expr expr;              // check, waituntil
  LogMatch logMatch = LogMatch::Contains;
  std::string text;  // echo and checklog text; dump and screenshot file
  char key = 0;      // key: as backend::InputEvent::key
  // lifecycle: the app's lifecycle events sent together in one frame, in order
  std::vector<engine::backend::InputEvent::Type> lifecycle;
  bool operator==(const Command&) const = default;
};

inline constexpr int kDefaultMoveSteps = 8;
inline constexpr int kDefaultDragSteps = 12;
inline constexpr double kDefaultWaitUntilSeconds = 10.0;
// The longest wait a script may ask for: its count of 1/60 s frames still fits an int.
inline constexpr double kMaxScriptSeconds = 2147483647.0 / 60;
// How deep a compared JSON value may nest.
inline constexpr int kMaxValueDepth = 64;

struct ParseError {
  int line = 0;
  std::string message;
};

struct ParsedScript {
  std::vector<Command> commands;
  std::vector<ParseError> errors;  // every bad line, in order
};

ParsedScript ParseScript(const std::string& source);

// A command in canonical form, one line ("tap object Canvas/Play", "move canvas 10 20 steps 8");
// the runner's trace prints it, so a reader sees how a line was understood.
std::string Describe(const Command& command);
std::string OpName(Expr::Op op);

}  // namespace app::script
