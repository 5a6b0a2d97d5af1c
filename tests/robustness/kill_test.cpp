// kill_test: the player robot plays one long session, headless, and the game is killed with
// SIGKILL at random moments of it, again and again; each round continues from what was saved.
// After every kill:
//   - the save file opens, passes quick_check and holds the progress keys with their types;
//   - it holds exactly the last save the game completed (the last line of the save journal,
//     TINYTILL_SAVE_JOURNAL), or, when the kill fell between a commit and its journal line, the
//     very save that came next: the round is played again unkilled from a copy of the files it
//     started from (headless runs repeat exactly), and the store must equal that run's next
//     save. Anything else - an older save, a mix of two, a damaged file - fails;
//   - the game started again on the file shows exactly those values in its state dump.
// Usage: kill_test --game TINYTILL --data DIR --work DIR [--kills N] [--seed N] [--play-ms N]
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "save_file.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using nlohmann::json;
using robustness::SaveRead;

struct Options {
  std::string game, data, work;
  int kills = 200;
  std::uint64_t seed = 0;
  bool seedGiven = false;
  int playMs = 600;
};

struct Paths {
  std::string save, journal, roundStart, replay, scratch, dump, roundLog, dumpLog;
};

// How a round is ended.
struct KillPlan {
  enum class Mode { Timed, OnWrite, Never } mode = Mode::Never;
  double delay = 0;      // Timed: seconds after the start
  int writes = 0;        // OnWrite: at the n-th write to the save files
  int journalLines = 0;  // Never: still stopped once the journal has this many lines (0: no)
  double limit = 180;    // seconds after which the round is killed whatever the mode
};

struct Ended {
  bool killed = false;   // by our SIGKILL
  bool crashed = false;  // by any other signal
  int status = 0;        // exit status when it exited
  int signal = 0;
  double seconds = 0;
  int writesSeen = 0;
};

[[noreturn]] void Die(const std::string& why) {
  std::fprintf(stderr, "kill_test: %s\n", why.c_str());
  std::exit(1);
}

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Complete lines only: a line the killed game did not finish writing was never a save.
std::vector<json> JournalLines(const std::string& path) {
  std::vector<json> lines;
  std::string text = ReadText(path);
  std::size_t start = 0;
  for (std::size_t nl; (nl = text.find('\n', start)) != std::string::npos; start = nl + 1) {
    json line = json::parse(text.substr(start, nl - start), nullptr, false);
    if (line.is_discarded()) Die("journal " + path + " has a line that is not JSON");
    lines.push_back(std::move(line));
  }
  return lines;
}

void RemoveSave(const std::string& path) {
  std::error_code ec;
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) fs::remove(path + suffix, ec);
}

// The database and its WAL, as a killed game left them (the shared-memory index is rebuilt).
void CopySave(const std::string& from, const std::string& to) {
  RemoveSave(to);
  std::error_code ec;
  for (const char* suffix : {"", "-wal"})
    if (fs::exists(from + suffix, ec)) fs::copy_file(from + suffix, to + suffix, ec);
  if (ec) Die("cannot copy " + from + ": " + ec.message());
}

pid_t Spawn(const Options& o, const std::vector<std::string>& args, const std::string& journal,
            const std::string& logPath) {
  pid_t pid = ::fork();
  if (pid < 0) Die("fork failed");
  if (pid > 0) return pid;
  int fd = ::open(logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd >= 0) {
    ::dup2(fd, 1);
    ::dup2(fd, 2);
  }
  ::setenv("TINYTILL_DATA", o.data.c_str(), 1);
  ::unsetenv("TINYTILL_LOG");
  if (journal.empty())
    ::unsetenv("TINYTILL_SAVE_JOURNAL");
  else
    ::setenv("TINYTILL_SAVE_JOURNAL", journal.c_str(), 1);
  std::vector<char*> argv;
  std::string game = o.game;
  argv.push_back(game.data());
  std::vector<std::string> copy = args;
  for (std::string& a : copy) argv.push_back(a.data());
  argv.push_back(nullptr);
  ::execv(game.c_str(), argv.data());
  std::perror("exec");
  ::_exit(127);
}

// Runs the game and ends it as planned. `watch` counts writes to the save files.
Ended RunGame(const Options& o, const Paths& p, const std::vector<std::string>& args,
              const std::string& journal, const std::string& logPath, const KillPlan& plan) {
  int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (watch < 0 ||
      ::inotify_add_watch(watch, fs::path(p.save).parent_path().c_str(), IN_MODIFY) < 0)
    Die("inotify is not available");
  const std::string saveName = fs::path(p.save).filename().string();
  Ended ended;
  auto start = Clock::now();
  pid_t pid = Spawn(o, args, journal, logPath);
  int status = 0;
  bool reaped = false;
  for (;;) {
    if (::waitpid(pid, &status, WNOHANG) == pid) {
      reaped = true;
      break;
    }
    double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    pollfd pfd{watch, POLLIN, 0};
    ::poll(&pfd, 1, plan.mode == KillPlan::Mode::OnWrite ? 1 : 0);
    alignas(inotify_event) char buffer[4096];
    for (ssize_t n; (n = ::read(watch, buffer, sizeof buffer)) > 0;) {
      for (char* at = buffer; at < buffer + n;) {
        auto* event = reinterpret_cast<inotify_event*>(at);
        std::string name = event->len > 0 ? event->name : "";
        if (name == saveName || name == saveName + "-wal") ++ended.writesSeen;
        at += sizeof(inotify_event) + event->len;
      }
    }
    bool due = elapsed >= plan.limit ||
               (plan.journalLines > 0 &&
                static_cast<int>(JournalLines(journal).size()) >= plan.journalLines) ||
               (plan.mode == KillPlan::Mode::Timed && elapsed >= plan.delay) ||
               (plan.mode == KillPlan::Mode::OnWrite && ended.writesSeen >= plan.writes);
    if (due) {
      ::kill(pid, SIGKILL);
      break;
    }
    if (plan.mode != KillPlan::Mode::OnWrite) {
      double left = plan.mode == KillPlan::Mode::Timed ? plan.delay - elapsed : 0.001;
      std::this_thread::sleep_for(std::chrono::duration<double>(std::clamp(left, 0.0, 0.0005)));
    }
  }
  if (!reaped) ::waitpid(pid, &status, 0);
  ::close(watch);
  ended.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  if (WIFSIGNALED(status)) {
    ended.signal = WTERMSIG(status);
    ended.killed = ended.signal == SIGKILL && !reaped;
    ended.crashed = !ended.killed;
  } else {
    ended.status = WEXITSTATUS(status);
  }
  return ended;
}

SaveRead Read(const Paths& p) {
  return robustness::ReadSave(p.save, p.scratch);
}

// The state the game restarts with, from a headless start on the file.
json RestartDump(const Options& o, const Paths& p) {
  std::error_code ec;
  fs::remove(p.dump, ec);
  KillPlan never;
  never.limit = 60;
  Ended e = RunGame(
      o, p, {"--headless", "--offline", "--frames", "1", "--save", p.save, "--dump", p.dump}, "",
      p.dumpLog, never);
  if (e.killed || e.crashed || e.status != 0)
    Die("the game did not start again on the save (status " + std::to_string(e.status) +
        ", signal " + std::to_string(e.signal) + "):\n" + ReadText(p.dumpLog));
  json dump = json::parse(ReadText(p.dump), nullptr, false);
  if (dump.is_discarded()) Die("the restart's dump is not JSON");
  return dump;
}

// What the game reads from these values: a missing counter reads as its first-start value,
// and a player past the last till level is moved on to the shop.
json ExpectedState(const json& values) {
  json want = json::object();
  for (const robustness::IntKey& k : robustness::kIntKeys)
    want[k.name] = values.contains(k.name) ? values[k.name] : json(k.firstStart);
  if (want["LevelNumber"].get<int>() > 60) want["CategoryNumber"] = 2;
  return want;
}

// Empty when the dump shows exactly the saved values.
std::string CompareDump(const json& dump, const SaveRead& read) {
  static const std::map<std::string, std::string> kField = {{"LevelNumber", "level"},
                                                            {"LevelNumberTwo", "levelTwo"},
                                                            {"CategoryNumber", "category"},
                                                            {"Coins", "coins"},
                                                            {"Bags", "bags"},
                                                            {"Candies", "candies"},
                                                            {"Icecreams", "icecreams"},
                                                            {"BrokenMachine", "brokenMachine"},
                                                            {"BrokenMachine2", "brokenMachine2"},
                                                            {"BrokenMachine3", "brokenMachine3"},
                                                            {"CardReader", "cardReader"},
                                                            {"BarcodeReader", "barcodeReader"},
                                                            {"TotalStars", "totalStars"},
                                                            {"Voice", "voice"}};
  json want = ExpectedState(read.values);
  for (const auto& [key, field] : kField) {
    if (!dump.contains("state") || !dump["state"].contains(field))
      return "the dump has no /state/" + field;
    if (dump["state"][field] != want[key])
      return "/state/" + field + " is " + dump["state"][field].dump() + ", the save holds " +
             want[key].dump();
  }
  std::vector<int> stars =
      read.stars.empty() ? std::vector<int>(robustness::kLevelRows, 0) : read.stars;
  if (dump["stars"] != json(stars)) return "/stars differ from the saved stars";
  for (const json& line : dump["log"])
    if (line["kind"] == "error" && line["text"].get<std::string>().rfind("settings:", 0) == 0)
      return "the restart could not use the save: " + line["text"].get<std::string>();
  return "";
}

std::string Describe(const json& values) {
  if (values.is_null()) return "nothing saved";
  return "level " + values["LevelNumber"].dump() + "/" + values["LevelNumberTwo"].dump() +
         ", coins " + values["Coins"].dump() + ", stars " + values["TotalStars"].dump();
}

// The keys on which two sets of values differ, with both values.
std::string Differences(const json& have, const json& want) {
  std::string out;
  for (const auto& [key, value] : want.items())
    if (!have.contains(key) || have[key] != value)
      out += " " + key + ": " + (have.contains(key) ? have[key].dump() : "missing") + " for " +
             value.dump() + ";";
  return out;
}

bool CorruptFileAppeared(const Paths& p) {
  for (const auto& entry : fs::directory_iterator(fs::path(p.save).parent_path()))
    if (entry.path().filename().string().find(".corrupt-") != std::string::npos) return true;
  return false;
}

// One run at a time in a work folder. Two runs of the suite over the same build (a second
// ctest while one is going) would share it: each would empty it under the other and play its
// rounds on the other's save and journal, and fail as if headless runs no longer repeated. The
// lock stands beside the folder (which is emptied at the start) and is the system's to drop
// when this run ends, however it ends; a second run waits for the first.
int HoldWorkFolder(const fs::path& work) {
  std::error_code ec;
  fs::create_directories(work.parent_path(), ec);
  const std::string lockPath = work.string() + ".lock";
  int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) Die("cannot open " + lockPath + ": " + std::strerror(errno));
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return fd;
  if (errno != EWOULDBLOCK) Die("cannot lock " + lockPath + ": " + std::strerror(errno));
  std::printf("kill_test: another run is using %s; waiting for it to end\n", work.c_str());
  while (::flock(fd, LOCK_EX) != 0)
    if (errno != EINTR) Die("cannot lock " + lockPath + ": " + std::strerror(errno));
  return fd;
}

Options Parse(int argc, char** argv) {
  Options o;
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string flag = argv[i], value = argv[i + 1];
    if (flag == "--game")
      o.game = value;
    else if (flag == "--data")
      o.data = value;
    else if (flag == "--work")
      o.work = value;
    else if (flag == "--kills")
      o.kills = std::stoi(value);
    else if (flag == "--play-ms")
      o.playMs = std::stoi(value);
    else if (flag == "--seed") {
      o.seed = std::stoull(value);
      o.seedGiven = true;
    } else {
      Die("unknown option " + flag);
    }
  }
  if (argc % 2 != 1 || o.game.empty() || o.data.empty() || o.work.empty())
    Die("usage: kill_test --game TINYTILL --data DIR --work DIR [--kills N] [--seed N] [--play-ms "
        "N]");
  if (!o.seedGiven) o.seed = static_cast<std::uint64_t>(Clock::now().time_since_epoch().count());
  return o;
}

}  // namespace

int main(int argc, char** argv) {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  Options o = Parse(argc, argv);
  std::error_code ec;
  fs::path work = fs::absolute(o.work);
  [[maybe_unused]] const int workLock = HoldWorkFolder(work);
  fs::remove_all(work, ec);
  Paths p;
  p.save = (work / "save" / "progress.db").string();
  p.journal = (work / "journal.txt").string();
  p.roundStart = (work / "round-start" / "progress.db").string();
  p.replay = (work / "replay" / "progress.db").string();
  p.scratch = (work / "scratch").string();
  p.dump = (work / "dump.json").string();
  p.roundLog = (work / "round.log").string();
  p.dumpLog = (work / "dump.log").string();
  for (const std::string& file : {p.save, p.roundStart, p.replay, p.dump})
    fs::create_directories(fs::path(file).parent_path());
  fs::create_directories(p.scratch);
  std::printf("kill_test: seed %llu (--seed to repeat), %d kills\n",
              static_cast<unsigned long long>(o.seed), o.kills);
  std::mt19937_64 random(o.seed);

  // How long the game takes to start, so that the timed kills spread over start-up and play.
  double boot = 0;
  for (int i = 0; i < 3; ++i) {
    auto t = Clock::now();
    RestartDump(o, p);
    boot = std::max(boot, std::chrono::duration<double>(Clock::now() - t).count());
  }
  RemoveSave(p.save);
  std::printf("kill_test: the game starts in %.0f ms; timed kills fall within %.0f ms\n",
              boot * 1000, (boot + o.playMs / 1000.0) * 1000);

  json expected;  // the last completed save of the session; null: none yet
  int category = 1, firstLevel = 1;
  std::map<std::string, int> counts;
  int levelsPlayed = 0, sessions = 0, roundsWithoutSave = 0;
  auto start = Clock::now();

  for (int round = 1; round <= o.kills;) {
    CopySave(p.save, p.roundStart);
    fs::remove(p.journal, ec);
    std::vector<std::string> args = {"--headless",
                                     "--offline",
                                     "--demo",
                                     "--category",
                                     std::to_string(category),
                                     "--levels",
                                     std::to_string(firstLevel) + "-60",
                                     "--save",
                                     p.save};
    KillPlan plan;
    if (std::uniform_int_distribution<int>(0, 9)(random) < 7) {
      plan.mode = KillPlan::Mode::Timed;
      plan.delay = std::uniform_real_distribution<double>(0, boot + o.playMs / 1000.0)(random);
    } else {
      // At a write to the save files: inside a commit, just after it, or in a checkpoint.
      plan.mode = KillPlan::Mode::OnWrite;
      plan.writes = std::uniform_int_distribution<int>(1, 16)(random);
      plan.limit = boot + 3 * o.playMs / 1000.0;
    }
    Ended ended = RunGame(o, p, args, p.journal, p.roundLog, plan);
    if (ended.crashed)
      Die("round " + std::to_string(round) + ": the game died of signal " +
          std::to_string(ended.signal) + ":\n" + ReadText(p.roundLog));
    if (!ended.killed && ended.status != 0)
      Die("round " + std::to_string(round) + ": the robot failed (exit " +
          std::to_string(ended.status) + "):\n" + ReadText(p.roundLog));

    std::vector<json> lines = JournalLines(p.journal);
    if (!lines.empty()) expected = lines.back();
    bool walFrames = fs::exists(p.save + "-wal", ec) && fs::file_size(p.save + "-wal", ec) > 0;

    SaveRead read = Read(p);
    std::string outcome;
    if (expected.is_null() && robustness::CheckNoSaveYet(read).empty()) {
      outcome = "nothing saved yet";
    } else {
      if (std::string why = robustness::CheckWholeSave(read); !why.empty())
        Die("round " + std::to_string(round) + ": " +
            (expected.is_null() ? "before any completed save: " + robustness::CheckNoSaveYet(read)
                                : why));
      if (read.values == expected) {
        outcome = "the last journaled save";
      } else {
        // Killed after a commit but before its journal line: it must be the next save exactly.
        CopySave(p.roundStart, p.replay);
        std::string replayJournal = (work / "replay" / "journal.txt").string();
        fs::remove(replayJournal, ec);
        std::vector<std::string> again = args;
        again.back() = p.replay;
        // It needs to run only as far as the save after the last journaled one.
        KillPlan far;
        far.journalLines = static_cast<int>(lines.size()) + 1;
        far.limit = 300;
        Ended e = RunGame(o, p, again, replayJournal, (work / "replay" / "run.log").string(), far);
        std::vector<json> replayed = JournalLines(replayJournal);
        if (e.crashed || (!e.killed && e.status != 0))
          Die("round " + std::to_string(round) + ": the unkilled replay failed:\n" +
              ReadText((work / "replay" / "run.log").string()));
        for (std::size_t i = 0; i < lines.size(); ++i)
          if (i >= replayed.size() || replayed[i] != lines[i])
            Die("round " + std::to_string(round) + ": the replay saved something else at save " +
                std::to_string(i + 1) + ": headless runs no longer repeat exactly");
        if (replayed.size() <= lines.size() || replayed[lines.size()] != read.values)
          Die("round " + std::to_string(round) + ": the store holds " + Describe(read.values) +
              ", neither the last completed save (" + Describe(expected) +
              ") nor the save that came next; against the last:" +
              Differences(read.values, expected));
        expected = read.values;
        outcome = "a commit not yet journaled";
      }
    }
    if (CorruptFileAppeared(p)) Die("round " + std::to_string(round) + ": a save was moved aside");

    json dump = RestartDump(o, p);
    if (std::string why = CompareDump(dump, read); !why.empty())
      Die("round " + std::to_string(round) + ": the game restarted with other values: " + why);
    // The restart itself writes what it reads for the first time, and moves a finished till
    // player to the shop; nothing else.
    SaveRead after = Read(p);
    if (expected.is_null()) {
      if (std::string why = robustness::CheckNoSaveYet(after); !why.empty())
        Die("round " + std::to_string(round) + ": after the restart: " + why);
    } else {
      json want = expected;
      want["CategoryNumber"] = ExpectedState(expected)["CategoryNumber"];
      if (after.values != want)
        Die("round " + std::to_string(round) + ": the restart changed the save to " +
            after.values.dump());
      expected = after.values;
    }

    const char* mode = plan.mode == KillPlan::Mode::Timed ? "timed" : "at a write";
    if (ended.killed) {
      ++counts[std::string("kill ") + mode];
      ++counts["kept: " + outcome];
      if (plan.mode == KillPlan::Mode::Timed && plan.delay < boot)
        ++counts["killed during start-up"];
      ++counts[lines.empty()       ? "rounds with no save"
               : lines.size() == 1 ? "rounds with 1 save"
                                   : "rounds with 2+ saves"];
      if (walFrames) ++counts["killed with commits still in the WAL"];
    } else {
      ++counts["rounds the robot finished before the kill"];
    }
    roundsWithoutSave = lines.empty() ? roundsWithoutSave + 1 : 0;
    if (roundsWithoutSave >= 40) Die("40 rounds in a row saved nothing: the session is stuck");

    // Where the session stands: the next till level, then 61 to 120 for the shop's.
    int level = dump["state"]["level"], levelTwo = dump["state"]["levelTwo"];
    levelsPlayed +=
        (level <= 60 ? level : levelTwo) - (category == 1 ? firstLevel : 60 + firstLevel);
    std::printf("%s %3d: %-10s %6.0f ms, %zu save(s); holds %s (%s)\n",
                ended.killed ? "kill" : "(the robot finished; no kill)", round, mode,
                ended.seconds * 1000, lines.size(), Describe(expected).c_str(), outcome.c_str());
    if (level <= 60) {
      category = 1;
      firstLevel = level;
    } else if (levelTwo <= 120) {
      category = 2;
      firstLevel = levelTwo - 60;
    } else {
      // Every level of both kinds done: a new child starts a new session.
      ++sessions;
      RemoveSave(p.save);
      expected = json();
      category = 1;
      firstLevel = 1;
    }
    if (ended.killed) ++round;
  }

  double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  std::printf("\nkill_test: %d kills in %.0f s, every one kept the last completed save\n", o.kills,
              seconds);
  for (const auto& [what, n] : counts) std::printf("  %-45s %d\n", what.c_str(), n);
  std::printf("  %-45s %d\n", "levels completed across the kills", levelsPlayed);
  std::printf("  %-45s %d\n", "sessions played to the last level", sessions);
  return 0;
}
