#include "app/script/script_parser.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <map>
#include <optional>
#include <sstream>
#include <string_view>
#include <type_traits>

#include "app/script/number_text.h"

namespace app::script {

namespace {

using Kind = Command::Kind;

// Fields of an object entry in the dump, plus "exists" (false when no object has the path).
constexpr std::array<const char*, 14> kObjectFields = {
    "exists", "path",  "active",  "rect",         "components", "text",     "fill",
    "glyph",  "color", "enabled", "interactable", "tag",        "fontSize", "bold"};

const std::map<std::string, Expr::Op>& Ops() {
  static const std::map<std::string, Expr::Op> ops = {{"==", Expr::Op::Equal},
                                                      {"!=", Expr::Op::NotEqual},
                                                      {"<", Expr::Op::Less},
                                                      {"<=", Expr::Op::LessEqual},
                                                      {">", Expr::Op::Greater},
                                                      {">=", Expr::Op::GreaterEqual},
                                                      {"contains", Expr::Op::Contains},
                                                      {"!contains", Expr::Op::NotContains}};
  return ops;
}

const std::map<std::string, Kind>& Kinds() {
  static const std::map<std::string, Kind> kinds = {{"tap", Kind::Tap},
                                                    {"press", Kind::Press},
                                                    {"move", Kind::Move},
                                                    {"release", Kind::Release},
                                                    {"drag", Kind::Drag},
                                                    {"back", Kind::Back},
                                                    {"key", Kind::Key},
                                                    {"lifecycle", Kind::Lifecycle},
                                                    {"wait", Kind::Wait},
                                                    {"frames", Kind::Frames},
                                                    {"check", Kind::Check},
                                                    {"waituntil", Kind::WaitUntil},
                                                    {"checklog", Kind::CheckLog},
                                                    {"dump", Kind::Dump},
                                                    {"screenshot", Kind::Screenshot},
                                                    {"echo", Kind::Echo}};
  return kinds;
}

// The keyboard keys a script can press, by the names it gives them.
constexpr std::pair<const char*, char> kKeyNames[] = {
    {"0", '0'},          {"1", '1'},      {"2", '2'},    {"3", '3'}, {"4", '4'},
    {"5", '5'},          {"6", '6'},      {"7", '7'},    {"8", '8'}, {"9", '9'},
    {"backspace", '\b'}, {"enter", '\r'}, {"space", ' '}};

// The app's lifecycle events by the names a script gives them; "background" and "foreground"
// are the pair a phone's system sends together.
using LifecycleType = engine::backend::InputEvent::Type;
struct LifecycleName {
  const char* name;
  std::vector<LifecycleType> events;
};
const std::vector<LifecycleName>& LifecycleNames() {
  static const std::vector<LifecycleName> names = {
      {"background", {LifecycleType::WillEnterBackground, LifecycleType::DidEnterBackground}},
      {"foreground", {LifecycleType::WillEnterForeground, LifecycleType::DidEnterForeground}},
      {"will-background", {LifecycleType::WillEnterBackground}},
      {"did-background", {LifecycleType::DidEnterBackground}},
      {"will-foreground", {LifecycleType::WillEnterForeground}},
      {"did-foreground", {LifecycleType::DidEnterForeground}},
      {"terminating", {LifecycleType::Terminating}},
      {"low-memory", {LifecycleType::LowMemory}}};
  return names;
}
constexpr const char* kLifecycleChoice =
    "background, foreground, will-background, did-background, will-foreground, did-foreground, "
    "terminating or low-memory";

std::string LifecycleEventName(LifecycleType type) {
  for (const LifecycleName& n : LifecycleNames())
    if (n.events.size() == 1 && n.events.front() == type) return n.name;
  return "?";
}

std::string KeyName(char key) {
  for (const auto& [name, k] : kKeyNames)
    if (k == key) return name;
  return "?";
}

bool IsSpace(char c) {
  return std::isspace(static_cast<unsigned char>(c)) != 0;
}

std::string Trim(const std::string& text) {
  std::size_t b = 0, e = text.size();
  while (b < e && IsSpace(text[b])) ++b;
  while (e > b && IsSpace(text[e - 1])) --e;
  return text.substr(b, e - b);
}

// A "#" starts a comment at the start of a word, outside double quotes, so that "#" can
// still appear inside quoted names and texts.
std::string StripComment(const std::string& line) {
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    char c = line[i];
    if (quoted && c == '\\' && i + 1 < line.size()) {
      ++i;
    } else if (c == '"') {
      quoted = !quoted;
    } else if (!quoted && c == '#' && (i == 0 || IsSpace(line[i - 1]))) {
      return line.substr(0, i);
    }
  }
  return line;
}

template <class T>
std::optional<T> Number(const std::string& text) {
  // Words such as "inf" or "nan" are names here, not numbers.
  if (text.empty() ||
      !(std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '-' || text[0] == '.'))
    return std::nullopt;
  if constexpr (std::is_same_v<T, double>) {
    return ReadDouble(text);
  } else if constexpr (std::is_same_v<T, float>) {
    return ReadFloat(text);
  } else {
    T value{};
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
  }
}

struct Token {
  std::string text;
  bool quoted = false;
};

// The words of one line, read left to right.
class Cursor {
 public:
  explicit Cursor(std::string text) : text_(std::move(text)) {}

  bool AtEnd() {
    SkipSpace();
    return pos_ >= text_.size();
  }

  // Throws ParseFailure on an unterminated quote.
  std::optional<Token> Next() {
    if (AtEnd()) return std::nullopt;
    Token token;
    if (text_[pos_] == '"') {
      token.quoted = true;
      ++pos_;
      while (true) {
        if (pos_ >= text_.size()) throw Failure("a double quote is not closed");
        char c = text_[pos_++];
        if (c == '"') break;
        if (c == '\\' && pos_ < text_.size() && (text_[pos_] == '"' || text_[pos_] == '\\'))
          c = text_[pos_++];
        token.text += c;
      }
      if (pos_ < text_.size() && !IsSpace(text_[pos_]))
        throw Failure("a closing double quote must end the word");
    } else {
      while (pos_ < text_.size() && !IsSpace(text_[pos_])) token.text += text_[pos_++];
    }
    return token;
  }

  Token Need(const std::string& what) {
    std::optional<Token> token = Next();
    if (!token) throw Failure("missing " + what);
    return *token;
  }

  // What is left of the line, trimmed.
  std::string Rest() {
    SkipSpace();
    std::string rest = Trim(text_.substr(pos_));
    pos_ = text_.size();
    return rest;
  }

  // A text argument: the rest of the line, or one quoted word (to keep outer spaces).
  std::string Text() {
    SkipSpace();
    if (pos_ < text_.size() && text_[pos_] == '"') {
      std::string text = Next()->text;
      ExpectEnd();
      return text;
    }
    return Rest();
  }

  void ExpectEnd() {
    if (std::optional<Token> extra = Next())
      throw Failure("unexpected \"" + extra->text + "\" at the end of the line");
  }

  struct Failure {
    explicit Failure(std::string text) : message(std::move(text)) {}
    std::string message;
  };

 private:
  void SkipSpace() {
    while (pos_ < text_.size() && IsSpace(text_[pos_])) ++pos_;
  }
  std::string text_;
  std::size_t pos_ = 0;
};

using Failure = Cursor::Failure;

// An unquoted number starts a canvas point "X Y"; anything else is an object path (quote a
// path that looks like a number).
Point ParsePoint(Cursor& cursor, const std::string& what) {
  Token first = cursor.Need(what + " (an object path, or X Y)");
  Point point;
  if (!first.quoted) {
    if (auto x = Number<float>(first.text)) {
      Token second = cursor.Need("the Y of " + what);
      auto y = second.quoted ? std::nullopt : Number<float>(second.text);
      if (!y) throw Failure("\"" + second.text + "\" is not a number (the Y of " + what + ")");
      point.isObject = false;
      point.canvas = {*x, *y};
      return point;
    }
  }
  if (first.text.empty()) throw Failure("an empty object path");
  point.path = first.text;
  return point;
}

int ParseCount(const Token& token, const std::string& what, int least) {
  auto n = token.quoted ? std::nullopt : Number<int>(token.text);
  if (!n || *n < least)
    throw Failure("\"" + token.text + "\" is not a whole number of " + what +
                  (least > 0 ? " (1 or more)" : " (0 or more)"));
  return *n;
}

// Seconds become a count of 1/60 s frames: a number of them that no count holds (1e300) would
// otherwise wrap round to no frames at all.
double CheckedSeconds(double seconds, const std::string& text) {
  if (!(seconds >= 0)) throw Failure("\"" + text + "\" is not a number of seconds");
  if (seconds > kMaxScriptSeconds)
    throw Failure("\"" + text + "\" seconds is too long a time (at most " +
                  std::to_string(static_cast<long long>(kMaxScriptSeconds)) + ")");
  return seconds;
}

double ParseSeconds(const Token& token) {
  auto s = token.quoted ? std::nullopt : Number<double>(token.text);
  if (!s) throw Failure("\"" + token.text + "\" is not a number of seconds");
  return CheckedSeconds(*s, token.text);
}

// "EXPR within SECONDS" split at its last two words, looking at each character once, so a
// line of any length is read in one pass (no backtracking, no recursion).
struct WithinSplit {
  std::string expr;
  std::string limit;
};
std::optional<WithinSplit> SplitWithin(const std::string& text) {
  std::size_t end = text.size();
  std::size_t limitStart = end;
  while (limitStart > 0 && !IsSpace(text[limitStart - 1])) --limitStart;
  if (limitStart == end || limitStart == 0) return std::nullopt;
  std::size_t wordEnd = limitStart;
  while (wordEnd > 0 && IsSpace(text[wordEnd - 1])) --wordEnd;
  constexpr std::string_view kWord = "within";
  if (wordEnd < kWord.size() || text.compare(wordEnd - kWord.size(), kWord.size(), kWord) != 0)
    return std::nullopt;
  std::size_t wordStart = wordEnd - kWord.size();
  if (wordStart == 0 || !IsSpace(text[wordStart - 1])) return std::nullopt;
  std::size_t exprEnd = wordStart;
  while (exprEnd > 0 && IsSpace(text[exprEnd - 1])) --exprEnd;
  if (exprEnd == 0) return std::nullopt;
  return WithinSplit{text.substr(0, exprEnd), text.substr(limitStart)};
}

// How deep arrays and objects nest in a JSON text, strings skipped: the checks compare and
// print values by walking into them, so a value nested thousands deep is refused up front.
int JsonDepth(const std::string& text) {
  int depth = 0, deepest = 0;
  bool quoted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (quoted) {
      if (c == '\\')
        ++i;
      else if (c == '"')
        quoted = false;
    } else if (c == '"') {
      quoted = true;
    } else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return deepest;
}

int OptionalSteps(Cursor& cursor, int fallback) {
  std::optional<Token> token = cursor.Next();
  if (!token) return fallback;
  int steps = ParseCount(*token, "steps", 1);
  cursor.ExpectEnd();
  return steps;
}

// "PATHEXPR OP VALUE"; for waituntil a trailing "within SECONDS" is split off first.
Expr ParseExpr(Cursor& cursor, bool allowWithin, double& within) {
  std::string text = cursor.Rest();
  if (allowWithin) {
    // Only a number makes it a limit: a quoted value may itself end in "within 5\"".
    if (std::optional<WithinSplit> split = SplitWithin(text))
      if (auto seconds = Number<double>(split->limit)) {
        within = CheckedSeconds(*seconds, split->limit);
        text = split->expr;
      }
  }
  if (text.empty()) throw Failure("missing the expression (PATHEXPR OP VALUE)");
  Expr expr;
  expr.text = text;
  Cursor words(text);
  Token first = words.Need("the expression");
  if (!first.quoted && first.text == "object") {
    expr.isObject = true;
    expr.path = words.Need("the object path after \"object\"").text;
    if (expr.path.empty()) throw Failure("an empty object path");
    expr.field = words.Need("the field after the object path").text;
    bool known = false;
    for (const char* f : kObjectFields) known = known || expr.field == f;
    if (!known) {
      std::string list;
      for (const char* f : kObjectFields) list += std::string(list.empty() ? "" : ", ") + f;
      throw Failure("unknown object field \"" + expr.field + "\" (one of " + list + ")");
    }
  } else if (!first.text.empty() && first.text[0] == '/') {
    try {
      nlohmann::json::json_pointer check(first.text);
    } catch (const nlohmann::json::exception&) {
      throw Failure("\"" + first.text + "\" is not a JSON pointer");
    }
    expr.pointer = first.text;
  } else {
    throw Failure("\"" + first.text +
                  "\" is neither a JSON pointer (/state/currentState) nor object PATH FIELD");
  }
  Token op = words.Need("the comparison (==, !=, <, <=, >, >=, contains, !contains)");
  auto it = Ops().find(op.text);
  if (op.quoted || it == Ops().end())
    throw Failure("unknown comparison \"" + op.text +
                  "\" (one of ==, !=, <, <=, >, >=, contains, !contains)");
  expr.op = it->second;
  std::string value = words.Rest();
  if (value.empty()) throw Failure("missing the value to compare with");
  if (JsonDepth(value) > kMaxValueDepth)
    throw Failure("the value nests deeper than " + std::to_string(kMaxValueDepth) + " levels");
  try {
    expr.value = nlohmann::json::parse(value);
  } catch (const nlohmann::json::exception&) {
    throw Failure("the value " + value + " is not JSON (a text needs double quotes: \"" + value +
                  "\")");
  }
  bool ordering = expr.op == Expr::Op::Less || expr.op == Expr::Op::LessEqual ||
                  expr.op == Expr::Op::Greater || expr.op == Expr::Op::GreaterEqual;
  if (ordering && !expr.value.is_number())
    throw Failure(op.text + " compares numbers, and " + value + " is not one");
  return expr;
}

Command ParseLine(const std::string& text, int line) {
  Cursor cursor(text);
  Token word = cursor.Need("a command");
  auto kind = Kinds().find(word.text);
  if (word.quoted || kind == Kinds().end()) throw Failure("unknown command \"" + word.text + "\"");
  Command c;
  c.kind = kind->second;
  c.line = line;
  switch (c.kind) {
    case Kind::Tap:
    case Kind::Press:
      c.hasPoint = true;
      c.point = ParsePoint(cursor, "where to " + word.text);
      cursor.ExpectEnd();
      break;
    case Kind::Move:
      c.hasPoint = true;
      c.point = ParsePoint(cursor, "where to move");
      c.steps = OptionalSteps(cursor, kDefaultMoveSteps);
      break;
    case Kind::Release:
      if (!cursor.AtEnd()) {
        c.hasPoint = true;
        c.point = ParsePoint(cursor, "where to release");
        cursor.ExpectEnd();
      }
      break;
    case Kind::Drag:
      c.hasPoint = true;
      c.point = ParsePoint(cursor, "what to drag");
      c.to = ParsePoint(cursor, "where to drag to");
      c.steps = OptionalSteps(cursor, kDefaultDragSteps);
      break;
    case Kind::Back:
      cursor.ExpectEnd();
      break;
    case Kind::Key: {
      const Token name = cursor.Need("a key (0 to 9, backspace, enter or space)");
      for (const auto& [known, k] : kKeyNames)
        if (name.text == known) c.key = k;
      if (c.key == 0)
        throw Failure("unknown key \"" + name.text + "\" (0 to 9, backspace, enter or space)");
      cursor.ExpectEnd();
      break;
    }
    case Kind::Lifecycle: {
      const Token first = cursor.Need(std::string("a lifecycle event (") + kLifecycleChoice + ")");
      for (Token name = first;;) {
        const LifecycleName* found = nullptr;
        for (const LifecycleName& n : LifecycleNames())
          if (name.text == n.name) found = &n;
        if (found == nullptr)
          throw Failure("unknown lifecycle event \"" + name.text + "\" (" + kLifecycleChoice + ")");
        c.lifecycle.insert(c.lifecycle.end(), found->events.begin(), found->events.end());
        if (cursor.AtEnd()) break;
        name = cursor.Need("a lifecycle event");
      }
      break;
    }
    case Kind::Wait:
      c.seconds = ParseSeconds(cursor.Need("the seconds to wait"));
      cursor.ExpectEnd();
      break;
    case Kind::Frames:
      c.frames = ParseCount(cursor.Need("the number of frames"), "frames", 0);
      cursor.ExpectEnd();
      break;
    case Kind::Check:
      c.expr = ParseExpr(cursor, false, c.seconds);
      break;
    case Kind::WaitUntil:
      c.seconds = kDefaultWaitUntilSeconds;
      c.expr = ParseExpr(cursor, true, c.seconds);
      break;
    case Kind::CheckLog: {
      Token how = cursor.Need("contains, !contains, error or !error");
      static const std::map<std::string, Command::LogMatch> kMatches = {
          {"contains", Command::LogMatch::Contains},
          {"!contains", Command::LogMatch::NotContains},
          {"error", Command::LogMatch::Error},
          {"!error", Command::LogMatch::NotError}};
      auto match = kMatches.find(how.text);
      if (how.quoted || match == kMatches.end())
        throw Failure("checklog takes contains, !contains, error or !error, not \"" + how.text +
                      "\"");
      c.logMatch = match->second;
      c.text = cursor.Text();
      if (c.text.empty()) throw Failure("missing the text to look for in the log");
      break;
    }
    case Kind::Dump:
    case Kind::Screenshot:
      c.text = cursor.Need("the file to write").text;
      if (c.text.empty()) throw Failure("an empty file name");
      cursor.ExpectEnd();
      break;
    case Kind::Echo:
      c.text = cursor.Text();
      break;
  }
  return c;
}

std::string Num(double value) {
  return WriteShortest(value);
}

std::string Quoted(const std::string& text) {
  return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string PathText(const std::string& path) {
  bool plain =
      !path.empty() && path.find_first_of(" \t\"#") == std::string::npos && !Number<double>(path);
  return plain ? path : Quoted(path);
}

std::string DescribePoint(const Point& p) {
  return p.isObject ? "object " + PathText(p.path)
                    : "canvas " + Num(p.canvas.x) + " " + Num(p.canvas.y);
}

std::string DescribeExpr(const Expr& e) {
  std::string source =
      e.isObject ? "object " + PathText(e.path) + " " + e.field : "pointer " + e.pointer;
  return source + " " + OpName(e.op) + " " +
         e.value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

std::string OpName(Expr::Op op) {
  for (const auto& [name, value] : Ops())
    if (value == op) return name;
  return "?";
}

ParsedScript ParseScript(const std::string& source) {
  ParsedScript parsed;
  std::istringstream lines(source);
  std::string raw;
  int number = 0;
  while (std::getline(lines, raw)) {
    ++number;
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    std::string text = Trim(StripComment(raw));
    if (text.empty()) continue;
    try {
      parsed.commands.push_back(ParseLine(text, number));
    } catch (const Failure& failure) {
      parsed.errors.push_back({number, failure.message});
    }
  }
  return parsed;
}

std::string Describe(const Command& c) {
  switch (c.kind) {
    case Kind::Tap:
      return "tap " + DescribePoint(c.point);
    case Kind::Press:
      return "press " + DescribePoint(c.point);
    case Kind::Move:
      return "move " + DescribePoint(c.point) + " steps " + std::to_string(c.steps);
    case Kind::Release:
      return c.hasPoint ? "release " + DescribePoint(c.point) : "release";
    case Kind::Drag:
      return "drag " + DescribePoint(c.point) + " to " + DescribePoint(c.to) + " steps " +
             std::to_string(c.steps);
    case Kind::Back:
      return "back";
    case Kind::Key:
      return "key " + KeyName(c.key);
    case Kind::Lifecycle: {
      std::string text = "lifecycle";
      for (LifecycleType type : c.lifecycle) text += " " + LifecycleEventName(type);
      return text;
    }
    case Kind::Wait:
      return "wait " + Num(c.seconds);
    case Kind::Frames:
      return "frames " + std::to_string(c.frames);
    case Kind::Check:
      return "check " + DescribeExpr(c.expr);
    case Kind::WaitUntil:
      return "waituntil " + DescribeExpr(c.expr) + " within " + Num(c.seconds);
    case Kind::CheckLog: {
      const char* how[] = {"contains", "!contains", "error", "!error"};
      return std::string("checklog ") + how[static_cast<int>(c.logMatch)] + " " + Quoted(c.text);
    }
    case Kind::Dump:
      return "dump " + Quoted(c.text);
    case Kind::Screenshot:
      return "screenshot " + Quoted(c.text);
    case Kind::Echo:
      return "echo " + Quoted(c.text);
  }
  return "?";
}

}  // namespace app::script
