#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <limits>
#include <map>
#include <vector>

#include "engine/backend/sdl/save_path.h"
#include "engine/services/log.h"
#include "engine/services/settings_store.h"
#include "services_temp_dir.h"

using engine::backend::sdl::DefaultSavePath;

namespace {

namespace fs = std::filesystem;
using engine::Log;
using engine::SettingsStore;
using engine_test::TempDir;

// ---- Both stores behave the same ------------------------------------------------------------

enum class Backend { Memory, Sqlite };

class SettingsStoreTest : public ::testing::TestWithParam<Backend> {
 protected:
  void SetUp() override {
    store_ = GetParam() == Backend::Memory ? engine::MakeMemorySettings()
                                           : engine::OpenSqliteSettings(dir_.File("p.db"), log_);
    ASSERT_NE(store_, nullptr);
  }
  void TearDown() override { EXPECT_TRUE(log_.Lines().empty()) << log_.Lines().front().text; }

  TempDir dir_;
  Log log_;
  std::unique_ptr<SettingsStore> store_;
};

TEST_P(SettingsStoreTest, IntsAndTextsRoundTrip) {
  SettingsStore& s = *store_;
  EXPECT_FALSE(s.HasKey("stars"));
  EXPECT_EQ(s.FindInt("stars"), std::nullopt);
  EXPECT_EQ(s.GetInt("stars", 9), 9);

  const std::int64_t extremes[] = {0, -1, std::numeric_limits<std::int64_t>::min(),
                                   std::numeric_limits<std::int64_t>::max()};
  for (std::int64_t v : extremes) {
    ASSERT_TRUE(s.SetInt("stars", v));
    EXPECT_EQ(s.FindInt("stars"), v);
  }
  const std::string texts[] = {"", "Zoë's shop", std::string("a\0b", 3), std::string(5000, 'x')};
  for (const std::string& t : texts) {
    ASSERT_TRUE(s.SetString("name", t));
    EXPECT_EQ(s.FindString("name"), t);
  }
  EXPECT_TRUE(s.HasKey("stars"));
  s.DeleteKey("stars");
  EXPECT_FALSE(s.HasKey("stars"));
  EXPECT_EQ(s.GetString("name"), texts[3]);
}

TEST_P(SettingsStoreTest, KindsStaySeparate) {
  SettingsStore& s = *store_;
  ASSERT_TRUE(s.SetInt("coins", 7));
  ASSERT_TRUE(s.SetString("label", "7"));
  EXPECT_EQ(s.FindString("coins"), std::nullopt);
  EXPECT_EQ(s.GetString("coins", "none"), "none");
  EXPECT_EQ(s.FindInt("label"), std::nullopt);
  EXPECT_EQ(s.GetInt("label", -3), -3);
  // A write of the other kind replaces the value and its kind.
  ASSERT_TRUE(s.SetString("coins", "seven"));
  EXPECT_EQ(s.FindInt("coins"), std::nullopt);
  EXPECT_EQ(s.FindString("coins"), "seven");
}

INSTANTIATE_TEST_SUITE_P(Backends, SettingsStoreTest,
                         ::testing::Values(Backend::Memory, Backend::Sqlite), [](const auto& info) {
                           return info.param == Backend::Memory ? "Memory" : "Sqlite";
                         });

// ---- The SQLite file -------------------------------------------------------------------------

// Runs a query with sqlite3 directly and returns every row as "col1|col2|...".
std::vector<std::string> Query(const std::string& path, const std::string& sql) {
  std::vector<std::string> rows;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_exec(
        db, sql.c_str(),
        [](void* out, int n, char** values, char**) {
          std::string row;
          for (int i = 0; i < n; ++i)
            row += (i ? "|" : "") + std::string(values[i] ? values[i] : "NULL");
          static_cast<std::vector<std::string>*>(out)->push_back(row);
          return 0;
        },
        &rows, nullptr);
  }
  sqlite3_close(db);
  return rows;
}

TEST(SqliteSettings, ReopenedFileKeepsValues) {
  TempDir dir;
  Log log;
  const std::string path = dir.File("nested/folders/progress.db");  // parents get created
  {
    auto s = engine::OpenSqliteSettings(path, log);
    ASSERT_TRUE(s->SetInt("level", 4));
    ASSERT_TRUE(s->SetString("shop", "bakery"));
    ASSERT_TRUE(s->SetInt("gone", 1));
    s->DeleteKey("gone");
  }
  auto s = engine::OpenSqliteSettings(path, log);
  EXPECT_EQ(s->FindInt("level"), 4);
  EXPECT_EQ(s->FindString("shop"), "bakery");
  EXPECT_FALSE(s->HasKey("gone"));
  EXPECT_TRUE(log.Lines().empty());
}

TEST(SqliteSettings, OutsideReaderSeesTheSchema) {
  TempDir dir;
  Log log;
  const std::string path = dir.File("progress.db");
  auto s = engine::OpenSqliteSettings(path, log);
  ASSERT_TRUE(s->SetInt("stars", 12));
  ASSERT_TRUE(s->SetString("name", "Sam"));
  // Read while the store is still open: the write is committed, not waiting for a close.
  EXPECT_EQ(Query(path, "SELECT key, typeof(value), value FROM settings ORDER BY key"),
            (std::vector<std::string>{"name|text|Sam", "stars|integer|12"}));
  EXPECT_EQ(Query(path, "SELECT sql FROM sqlite_schema WHERE name = 'settings'"),
            (std::vector<std::string>{"CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, "
                                      "value NOT NULL)"}));
  EXPECT_EQ(Query(path, "PRAGMA journal_mode"), (std::vector<std::string>{"wal"}));
}

std::vector<fs::path> CorruptCopies(const TempDir& dir) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(dir.Path())) {
    if (entry.path().filename().string().find("progress.db.corrupt-") == 0) found.push_back(entry);
  }
  return found;
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Makes a valid database big enough to span many pages, then cuts it in half.
std::string TruncatedDatabase(const std::string& scratch) {
  {
    Log log;
    auto s = engine::OpenSqliteSettings(scratch, log);
    for (int i = 0; i < 400; ++i) s->SetString("key" + std::to_string(i), std::string(100, 'v'));
  }
  std::string bytes = ReadFile(scratch);
  return bytes.substr(0, bytes.size() / 2);
}

std::string WrongShapeDatabase(const std::string& scratch) {
  sqlite3* db = nullptr;
  sqlite3_open(scratch.c_str(), &db);
  sqlite3_exec(db, "CREATE TABLE settings (name TEXT, amount REAL)", nullptr, nullptr, nullptr);
  sqlite3_close(db);
  return ReadFile(scratch);
}

TEST(SqliteSettings, UnreadableFileIsMovedAsideAndAFreshStoreStarts) {
  TempDir scratch;
  const std::pair<const char*, std::string> cases[] = {
      {"garbage", std::string(3000, '\x5A') + "not a database at all"},
      {"short garbage", "hello"},
      {"truncated", TruncatedDatabase(scratch.File("t.db"))},
      {"wrong table shape", WrongShapeDatabase(scratch.File("w.db"))},
  };
  for (const auto& [name, bytes] : cases) {
    SCOPED_TRACE(name);
    TempDir dir;
    Log log;
    const std::string path = dir.File("progress.db");
    WriteFile(path, bytes);
    auto s = engine::OpenSqliteSettings(path, log);
    EXPECT_TRUE(log.ContainsError(path));
    auto copies = CorruptCopies(dir);
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_TRUE(ReadFile(copies[0].string()) == bytes) << "the moved file is not the original";
    // The fresh store is a real file store.
    ASSERT_TRUE(s->SetInt("after", 1));
    s.reset();
    EXPECT_EQ(Query(path, "SELECT key, value FROM settings"),
              (std::vector<std::string>{"after|1"}));
  }
}

TEST(SqliteSettings, UnwritableFolderFallsBackToMemory) {
  TempDir dir;
  fs::path folder = dir.Path() / "locked";
  fs::create_directory(folder);
  ::chmod(folder.c_str(), 0555);
  std::string path = (folder / "progress.db").string();
  // Root ignores the mode bits: then use a folder that can never exist (under a regular file).
  if (std::ofstream(folder / "probe")) {
    WriteFile(dir.File("plain-file"), "x");
    path = dir.File("plain-file/sub/progress.db");
  }
  Log log;
  auto s = engine::OpenSqliteSettings(path, log);
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(log.ContainsError(path)) << (log.Lines().empty() ? "" : log.Lines().back().text);
  ASSERT_TRUE(s->SetInt("stars", 2));
  EXPECT_EQ(s->FindInt("stars"), 2);
  EXPECT_FALSE(fs::exists(path));
}

TEST(SqliteSettings, ReadOnlyFileIsPlayedFromInMemory) {
  if (::geteuid() == 0)
    GTEST_SKIP() << "root writes read-only files: engine.as_player runs this as nobody";
  TempDir dir;
  Log log;
  const std::string path = dir.File("progress.db");
  engine::OpenSqliteSettings(path, log)->SetInt("stars", 5);
  ::chmod(path.c_str(), 0444);
  const std::string before = ReadFile(path);
  auto s = engine::OpenSqliteSettings(path, log);
  EXPECT_TRUE(log.ContainsError(path));
  EXPECT_EQ(s->FindInt("stars"), 5) << "what the file holds is played from";
  EXPECT_FALSE(s->ProgressKept());
  EXPECT_TRUE(s->SetInt("stars", 6));
  EXPECT_EQ(s->FindInt("stars"), 6);
  s.reset();
  EXPECT_TRUE(ReadFile(path) == before);
}

// Two copies of the game on one save: the second plays from what the file holds, in memory,
// and says so; the first keeps saving, and nothing of the second reaches the file.
TEST(SqliteSettings, ASecondCopyOnOneSaveNeverWritesIt) {
  TempDir dir;
  Log firstLog, secondLog;
  const std::string path = dir.File("progress.db");
  auto first = engine::OpenSqliteSettings(path, firstLog);
  ASSERT_TRUE(first->SetInt("LevelNumber", 13));
  ASSERT_TRUE(first->SetInt("Coins", 500));

  auto second = engine::OpenSqliteSettings(path, secondLog);
  EXPECT_TRUE(secondLog.ContainsError("another copy of the game is using it"));
  EXPECT_FALSE(second->ProgressKept());
  EXPECT_NE(second->NotKeptReason().find("another copy"), std::string::npos);
  EXPECT_EQ(second->FindInt("LevelNumber"), 13);
  EXPECT_EQ(second->FindInt("Coins"), 500);
  second->SetInt("LevelNumber", 61);
  second->SetInt("Coins", 7);

  ASSERT_TRUE(first->SetInt("Coins", 510));
  EXPECT_TRUE(first->ProgressKept());
  EXPECT_EQ(Query(path, "SELECT key, value FROM settings ORDER BY key"),
            (std::vector<std::string>{"Coins|510", "LevelNumber|13"}));

  // The lock goes with the first copy; a copy started after it saves again.
  first.reset();
  second.reset();
  Log thirdLog;
  auto third = engine::OpenSqliteSettings(path, thirdLog);
  EXPECT_TRUE(thirdLog.Lines().empty()) << thirdLog.Lines().front().text;
  EXPECT_TRUE(third->ProgressKept());
  EXPECT_EQ(third->FindInt("Coins"), 510);
}

// A save that cannot be written (here another program holds the file's write lock, as a full
// disk would refuse it) changes nothing in the file, not even in part; the store says so until
// a later save has written everything since, the failed save's values included.
TEST(SqliteSettings, AFailedSaveLeavesTheLastOneAndIsMadeAgainWithTheNext) {
  TempDir dir;
  Log log;
  const std::string path = dir.File("progress.db");
  auto s = engine::OpenSqliteSettings(path, log);
  ASSERT_TRUE(s->SetInt("Coins", 10));
  ASSERT_TRUE(s->SetInt("Bags", 7));

  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  s->BeginBatch();
  s->SetInt("Coins", 20);
  s->SetInt("Bags", 6);
  s->SetString("LevelStars", "AQ==");
  s->CommitBatch();
  EXPECT_FALSE(s->ProgressKept());
  EXPECT_TRUE(log.ContainsError("settings:"));
  EXPECT_EQ(s->FindInt("Coins"), 20) << "the game plays on with what it has";
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  EXPECT_EQ(Query(path, "SELECT key, value FROM settings ORDER BY key"),
            (std::vector<std::string>{"Bags|7", "Coins|10"}))
      << "the last good save, whole";

  ASSERT_TRUE(s->SetInt("Candies", 2));
  EXPECT_TRUE(s->ProgressKept());
  EXPECT_EQ(Query(path, "SELECT key, value FROM settings ORDER BY key"),
            (std::vector<std::string>{"Bags|6", "Candies|2", "Coins|20", "LevelStars|AQ=="}));
}

// ---- Crash safety ----------------------------------------------------------------------------

// A child process writes r<round>.k<i> = i and reports each completed write through a pipe;
// the parent kills it with SIGKILL at some point. Every reported write must be in the file.
// Returns how many writes the child reported.
int WriteUntilKilled(const std::string& path, int round, int killAfterWrites) {
  int fds[2];
  if (::pipe(fds) != 0) return -1;
  pid_t pid = ::fork();
  if (pid == 0) {
    ::close(fds[0]);
    Log log;
    auto s = engine::OpenSqliteSettings(path, log);
    if (!log.Lines().empty()) ::_exit(2);
    for (std::int32_t i = 0;; ++i) {
      std::string key = "r" + std::to_string(round) + ".k" + std::to_string(i);
      bool ok = (i % 2 == 0) ? s->SetInt(key, i) : s->SetString(key, std::to_string(i));
      if (!ok || ::write(fds[1], &i, sizeof i) != sizeof i) ::_exit(3);
    }
  }
  ::close(fds[1]);
  int reported = 0;
  std::int32_t index = 0;
  while (::read(fds[0], &index, sizeof index) == sizeof index) {
    reported = index + 1;
    if (reported == killAfterWrites) ::kill(pid, SIGKILL);
  }
  ::close(fds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;
  return reported;
}

TEST(SqliteSettings, KilledWriterLosesNoCompletedWrite) {
  TempDir dir;
  const std::string path = dir.File("progress.db");
  std::map<int, int> reportedByRound;
  const int killPoints[] = {1, 13, 150, 600};
  for (int round = 0; round < 4; ++round) {
    int reported = WriteUntilKilled(path, round, killPoints[round]);
    ASSERT_GE(reported, killPoints[round]);
    reportedByRound[round] = reported;

    // The file is sound for an outside reader, before and after our store opens it.
    EXPECT_EQ(Query(path, "PRAGMA quick_check"), (std::vector<std::string>{"ok"}));
    Log log;
    auto s = engine::OpenSqliteSettings(path, log);
    EXPECT_TRUE(log.Lines().empty());
    for (const auto& [r, count] : reportedByRound) {
      for (int i = 0; i < count; ++i) {
        std::string key = "r" + std::to_string(r) + ".k" + std::to_string(i);
        if (i % 2 == 0) {
          ASSERT_EQ(s->FindInt(key), i) << key;
        } else {
          ASSERT_EQ(s->FindString(key), std::to_string(i)) << key;
        }
      }
    }
  }
}

TEST(SqliteSettings, DefaultSavePathFollowsXdg) {
  const char* oldXdg = std::getenv("XDG_DATA_HOME");
  std::string saved = oldXdg ? oldXdg : "";
  ::setenv("XDG_DATA_HOME", "/data/home", 1);
  EXPECT_EQ(DefaultSavePath(), "/data/home/tinytill/progress.db");
  ::unsetenv("XDG_DATA_HOME");
  if (const char* home = std::getenv("HOME")) {
    EXPECT_EQ(DefaultSavePath(), std::string(home) + "/.local/share/tinytill/progress.db");
  }
  if (oldXdg) ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
}

}  // namespace
