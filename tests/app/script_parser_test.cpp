// How script lines are understood, and how a check compares what it reads.
#include "app/script/script_parser.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/script/script_runner.h"
#include "app/script/value_compare.h"

namespace {

using app::script::Command;
using app::script::Compare;
using app::script::Describe;
using app::script::Expr;
using app::script::ParsedScript;
using app::script::ParseScript;
using nlohmann::json;

// Comparing one canonical line from Describe() covers the command's kind, its target and the
// defaults it was given, so a case needs no field-by-field checks.
struct LineCase {
  std::string line;
  std::string understood;  // Describe() of the one command
};

// Each line is parsed alone and described again in normal form, where defaults are spelled out: 8
// steps for move, 12 for drag, 10 seconds for waituntil. Quoting decides meaning: tap "12" names
// an object, while bare numbers are canvas coordinates, so move 1 2 3 goes to the point 1 2 in 3
// steps. A # inside a word or inside quotes stays part of it, and a trailing carriage return is
// dropped.
TEST(ScriptParser, UnderstandsEachCommand) {
  const std::vector<LineCase> cases = {
      {"tap Canvas/MainMenu/PlayButton", "tap object Canvas/MainMenu/PlayButton"},
      {"  tap \"Canvas/Main Menu/Play\"   # the big one", "tap object \"Canvas/Main Menu/Play\""},
      {"tap 640 360", "tap canvas 640 360"},
      {"tap \"12\"", "tap object \"12\""},
      {"tap Canvas/Item#2", "tap object \"Canvas/Item#2\""},
      {"press 10.5 -3", "press canvas 10.5 -3"},
      {"move Canvas/A", "move object Canvas/A steps 8"},
      {"move 1 2 3", "move canvas 1 2 steps 3"},
      {"release", "release"},
      {"release Canvas/A", "release object Canvas/A"},
      {"drag Canvas/Item Canvas/Basket",
       "drag object Canvas/Item to object Canvas/Basket steps 12"},
      {"drag Canvas/Item 100 200 5", "drag object Canvas/Item to canvas 100 200 steps 5"},
      {"drag 1 2 3 4", "drag canvas 1 2 to canvas 3 4 steps 12"},
      {"back", "back"},
      {"key 7", "key 7"},
      {"key enter", "key enter"},
      {"key backspace", "key backspace"},
      {"key space", "key space"},
      {"lifecycle background", "lifecycle will-background did-background"},
      {"lifecycle foreground", "lifecycle will-foreground did-foreground"},
      {"lifecycle did-background low-memory terminating",
       "lifecycle did-background low-memory terminating"},
      {"lifecycle will-foreground", "lifecycle will-foreground"},
      {"wait 1.5", "wait 1.5"},
      {"frames 0", "frames 0"},
      {"check /state/currentState == \"MainMenu\"",
       "check pointer /state/currentState == \"MainMenu\""},
      {"check /stack == [\"MainMenu\", \"Settings\"]",
       "check pointer /stack == [\"MainMenu\",\"Settings\"]"},
      {"check object \"Canvas/Main Menu/Play\" active == true",
       "check object \"Canvas/Main Menu/Play\" active == true"},
      {"check /stars/0 >= 3", "check pointer /stars/0 >= 3"},
      {"check /hint == \"tap #1\"  # a comment, but not inside the quotes",
       "check pointer /hint == \"tap #1\""},
      {"waituntil /state/currentState == \"Level\" within 2.5",
       "waituntil pointer /state/currentState == \"Level\" within 2.5"},
      {"waituntil /hint == \"come within 5\"",
       "waituntil pointer /hint == \"come within 5\" within 10"},
      {"waituntil object Canvas/Timer exists == false",
       "waituntil object Canvas/Timer exists == false within 10"},
      {"checklog contains consent text loaded", "checklog contains \"consent text loaded\""},
      {"checklog !error \"  spaced  \"", "checklog !error \"  spaced  \""},
      {"dump \"/tmp/a b.json\"", "dump \"/tmp/a b.json\""},
      {"screenshot shot.png", "screenshot \"shot.png\""},
      {"echo hello   world", "echo \"hello   world\""},
      {"echo \"step #2 done\" # only this is a comment", "echo \"step #2 done\""},
      {"echo", "echo \"\""},
      {"tap A\r", "tap object A"},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.line);
    app::script::ParsedScript parsed = ParseScript(c.line);
    // The message after << is evaluated on failure alone, so errors[0] is not read while the list
    // is empty.
    ASSERT_TRUE(parsed.errors.empty()) << parsed.errors[0].message;
    // This has to be an ASSERT, because the next line indexes commands[0].
    ASSERT_EQ(parsed.commands.size(), 1u);
    EXPECT_EQ(Describe(parsed.commands[0]), c.understood);
  }
}

TEST(ScriptParser, KeepsLineNumbersAndTheExpressionAsWritten) {
  ParsedScript parsed = ParseScript(
      "# a test\n"
      "\n"
      "tap Canvas/Play\n"
      "   # indented comment\n"
      "waituntil /stack  ==  [\"Level\"] within 3   # settle\n");
  ASSERT_TRUE(parsed.errors.empty());
  ASSERT_EQ(parsed.commands.size(), 2u);
  EXPECT_EQ(parsed.commands[0].line, 3);
  EXPECT_EQ(parsed.commands[1].line, 5);
  const Expr& e = parsed.commands[1].expr;
  // The text keeps the doubled spaces of the script but ends before the time limit and the
  // comment, unlike Describe(), which normalises the spacing.
  EXPECT_EQ(e.text, "/stack  ==  [\"Level\"]");
  EXPECT_EQ(e.value, json::array({"Level"}));
  // The limit is split off the expression into seconds; 3 replaces the default of 10.
  EXPECT_DOUBLE_EQ(parsed.commands[1].seconds, 3.0);
}

// The message needs to contain messagePart somewhere, so the wording around it can change without
// breaking a case.
struct BadLine {
  std::string line;
  std::string messagePart;
};

// Some refusals depend on how far a line is read. A lone number after tap is taken as X, so Y is
// missing. A plain check takes no time limit, so "1 within 2" is read whole as the value and is
// not JSON. At 60 frames a second, 35791395 seconds would be 2147483700 frames, just above the
// largest signed 32-bit number, 2147483647. The nesting cases go one past the limit of 64, and
// 30000 unclosed brackets must be reported as too deep, not as bad JSON.
TEST(ScriptParser, RejectsBadLinesWithAReason) {
  const std::vector<BadLine> cases = {
      {"tapp A", "unknown command \"tapp\""},
      {"\"tap\" A", "unknown command \"tap\""},
      {"tap", "missing where to tap"},
      {"tap A B", "unexpected \"B\""},
      {"tap 10", "missing the Y"},
      {"tap 10 x", "\"x\" is not a number"},
      {"tap \"Canvas/A", "double quote is not closed"},
      {"tap \"Canvas\"/A", "closing double quote must end the word"},
      {"tap \"\"", "empty object path"},
      {"move A 0", "not a whole number of steps"},
      {"drag A", "missing where to drag to"},
      {"release A B", "unexpected \"B\""},
      {"back now", "unexpected \"now\""},
      {"key", "missing a key"},
      {"key escape", "unknown key \"escape\""},
      {"key 12", "unknown key \"12\""},
      {"lifecycle", "missing a lifecycle event"},
      {"lifecycle pause", "unknown lifecycle event \"pause\""},
      {"lifecycle background sleep", "unknown lifecycle event \"sleep\""},
      {"wait -1", "not a number of seconds"},
      {"wait soon", "not a number of seconds"},
      {"frames 1.5", "not a whole number of frames"},
      {"check /state/currentState == MainMenu", "is not JSON"},
      {"check state == \"x\"", "neither a JSON pointer"},
      {"check /a/~2 == 1", "not a JSON pointer"},
      {"check /a ~= 3", "unknown comparison \"~=\""},
      {"check /a < \"x\"", "compares numbers"},
      {"check /a ==", "missing the value"},
      {"check", "missing the expression"},
      {"check object Canvas/A colour == 1", "unknown object field \"colour\""},
      {"check object Canvas/A", "missing the field"},
      {"check /a == 1 within 2", "is not JSON"},
      {"waituntil /a == 1 within -2", "not a number of seconds"},
      {"wait 1e300", "too long a time"},
      {"wait 35791395", "too long a time"},
      {"waituntil /a == 1 within 1e300", "too long a time"},
      {"check /a == " + std::string(65, '[') + std::string(65, ']'), "nests deeper than 64"},
      {"waituntil /a == " + std::string(30000, '[') + " within 5", "nests deeper than 64"},
      {"checklog has x", "checklog takes contains"},
      {"checklog contains", "missing the text"},
      {"dump", "missing the file"},
      {"screenshot a.png b.png", "unexpected \"b.png\""},
  };
  for (const BadLine& c : cases) {
    SCOPED_TRACE(c.line);
    app::script::ParsedScript parsed = ParseScript(c.line);
    // A refused line leaves no half-built command behind.
    EXPECT_TRUE(parsed.commands.empty());
    // One line gives one error; the ASSERT also guards the errors[0] reads below.
    ASSERT_EQ(parsed.errors.size(), 1u);
    EXPECT_EQ(parsed.errors[0].line, 1);
    EXPECT_NE(parsed.errors[0].message.find(c.messagePart), std::string::npos)
        << parsed.errors[0].message;
  }
}

TEST(ScriptParser, ReportsEveryBadLineByNumber) {
  ParsedScript parsed = ParseScript(
      "tap Canvas/Play\n"
      "tapp Canvas/Play\n"
      "wait 1\n"
      "# fine\n"
      "check /frame = 3\n"
      "frames 2\n");
  ASSERT_EQ(parsed.errors.size(), 2u);
  EXPECT_EQ(parsed.errors[0].line, 2);
  EXPECT_EQ(parsed.errors[1].line, 5);
  EXPECT_EQ(parsed.commands.size(), 3u);
}

// actual stands to the left of the operator and expected to the right, as in a script's check, so
// for Contains actual is the container.
struct CompareCase {
  json actual;
  Expr::Op op;
  json expected;
  bool holds;
};

// The tolerance applies to ordering as well as equality: 2.9999 counts as equal to 3, so Less
// fails and GreaterEqual holds. Types are not converted: true is not 1, and "3" is not less than
// 4. NotContains is not the plain opposite of Contains: on a number or null both are false, so a
// check on the wrong kind of value fails either way.
TEST(ScriptCheckCompare, ComparesLikeAPersonReadingTheDump) {
  using Op = Expr::Op;
  const std::vector<CompareCase> cases = {
      // Floats from the game match the written number within a small tolerance, not beyond.
      {0.30000001192092896, Op::Equal, 0.3, true},
      {0.31, Op::Equal, 0.3, false},
      {json::array({10.0004, 20}), Op::Equal, json::array({10, 20}), true},
      {json::array({10, 20}), Op::Equal, json::array({10, 20, 30}), false},
      {json{{"a", 1.0000001}}, Op::Equal, json{{"a", 1}}, true},
      {json{{"a", 1}}, Op::Equal, json{{"b", 1}}, false},
      {3, Op::NotEqual, 3.0, false},
      {true, Op::Equal, 1, false},
      {"MainMenu", Op::Equal, "MainMenu", true},
      {"MainMenu", Op::NotEqual, "Settings", true},
      {2.9999, Op::Less, 3, false},
      {2.9, Op::Less, 3, true},
      {3.0001, Op::LessEqual, 3, true},
      {3.1, Op::LessEqual, 3, false},
      {3.0001, Op::Greater, 3, false},
      {3.5, Op::Greater, 3, true},
      {2.9999, Op::GreaterEqual, 3, true},
      {"3", Op::Less, 4, false},
      {json::array({"MainMenu", "Settings"}), Op::Contains, "Settings", true},
      {json::array({"MainMenu"}), Op::Contains, "Settings", false},
      {json::array({"MainMenu"}), Op::NotContains, "Settings", true},
      {"consent text loaded", Op::Contains, "text", true},
      {json{{"stars", 1}}, Op::Contains, "stars", true},
      {5, Op::Contains, 5, false},
      {5, Op::NotContains, 6, false},
      {nullptr, Op::NotContains, "x", false},
  };
  for (const CompareCase& c : cases) {
    // The trace spells out the comparison, since a failed EXPECT_EQ on two bools would not say
    // which case it was.
    SCOPED_TRACE(c.actual.dump() + " " + app::script::OpName(c.op) + " " + c.expected.dump());
    EXPECT_EQ(Compare(c.actual, c.op, c.expected), c.holds);
  }
}

}  // namespace

namespace {

// A script line can carry any bytes; describing it (for messages and traces) must not throw
// on text that is not valid UTF-8.
TEST(ScriptParserBytes, CommandsWithInvalidUtf8AreDescribedWithoutThrowing) {
  // The byte e9 followed by a quote is a cut-off UTF-8 sequence, and ff and fe cannot occur in
  // UTF-8 at all. The JSON library's dump() throws on such text by default.
  app::script::ParsedScript parsed =
      app::script::ParseScript("echo \"caf\xe9\"\ncheck /state/level == \"\xff\xfe\"\n");
  for (const auto& command : parsed.commands) EXPECT_NO_THROW((void)app::script::Describe(command));
  // Without this the loop above would pass on an empty list, having described nothing.
  EXPECT_FALSE(parsed.commands.empty());
}

}  // namespace

namespace {

// Lines of any length are read in one pass: a 30 KB "waituntil" line (which once overflowed
// the stack in a regular expression) and lines of many words are understood or refused.
TEST(ScriptParserLongLines, ThirtyKilobyteLinesAreReadWithoutRecursion) {
  const std::string text(30000, 'a');
  std::string list = "1";
  for (int i = 0; i < 10000; ++i) list += ",1";
  // Three long shapes: a limit after the closing quote, the same words inside the quotes where
  // they belong to the value, and an array of 10001 numbers.
  ParsedScript parsed = ParseScript("waituntil /state/level == \"" + text + "\" within 5\n" +
                                    "waituntil /state/level == \"" + text + " within 5\"\n" +
                                    "check /state/level == [" + list + "]\n");
  ASSERT_TRUE(parsed.errors.empty()) << parsed.errors[0].message;
  ASSERT_EQ(parsed.commands.size(), 3u);
  EXPECT_EQ(parsed.commands[0].seconds, 5);
  EXPECT_EQ(parsed.commands[0].expr.value, text);
  EXPECT_EQ(parsed.commands[1].seconds, app::script::kDefaultWaitUntilSeconds)
      << "a quoted value ending in \"within 5\" sets no limit";
  std::string words;
  // This makes 45,000 characters of repeated limits; whichever one is taken as the limit, what
  // remains is no JSON value, so the line gets a single error.
  for (int i = 0; i < 5000; ++i) words += " within 5";
  parsed = ParseScript("waituntil /a ==" + words + "\n");
  ASSERT_EQ(parsed.errors.size(), 1u);
  EXPECT_NE(parsed.errors[0].message.find("is not JSON"), std::string::npos);
}

// A driver over a bare scene that counts the frames it is asked for.
class CountingDriver : public app::script::FrameDriver {
 public:
  engine::Scene& scene() override { return scene_; }
  // Besides counting, each step advances the real scene by a sixtieth of a second, so a script's
  // waits can be measured in frames.
  bool Step(const std::vector<engine::backend::InputEvent>& events) override {
    ++frames;
    scene_.Frame(1.0f / 60, events);
    return true;
  }
  bool SaveScreenshot(const std::string&) override { return false; }
  int frames = 0;

 private:
  // The driver owns the scene, so the reference from scene() is valid only while the driver lives.
  engine::Scene scene_;
};

TEST(ScriptFile, AFolderIsNoScript) {
  // The process id in the name keeps test runs going on at the same time from sharing a folder.
  std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                 ("tinytill_script_folder_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  CountingDriver driver;
  EXPECT_EQ(app::script::RunScriptFile(folder.string(), driver, false),
            app::script::kScriptInvalid);
  EXPECT_EQ(driver.frames, 0) << "nothing ran";
  std::filesystem::remove_all(folder);

  // The script's path is the folder's name plus an ending, so it lies beside the folder and is not
  // affected by its removal.
  std::filesystem::path script = folder.string() + ".tts";
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before it is run.
  std::ofstream(script) << "wait 0.5\n";
  EXPECT_EQ(app::script::RunScriptFile(script.string(), driver, false), app::script::kScriptPassed);
  // The driver is the one used for the folder, whose run asked for no frames, so the count starts
  // from 0: 1 + 0.5 s × 60 = 31.
  EXPECT_EQ(driver.frames, 1 + 30) << "the first frame, then half a second";
  std::filesystem::remove(script);
}

}  // namespace
