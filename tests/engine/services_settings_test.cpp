#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <set>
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
    s->BeginBatch();
    for (int i = 0; i < 400; ++i) s->SetString("key" + std::to_string(i), std::string(100, 'v'));
    s->CommitBatch();
  }
  std::string bytes = ReadFile(scratch);
  return bytes.substr(0, bytes.size() / 2);
}

TEST(SqliteSettings, UnreadableFileIsMovedAsideAndAFreshStoreStarts) {
  TempDir scratch;
  const std::pair<const char*, std::string> cases[] = {
      {"garbage", std::string(3000, '\x5A') + "not a database at all"},
      {"short garbage", "hello"},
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

// Runs statements on a file with sqlite3 directly.
void Exec(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
  sqlite3_close(db);
}

std::set<std::string> Names(const TempDir& dir) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir.Path()))
    names.insert(entry.path().filename().string());
  return names;
}

// A save as the game leaves it: its counters, the stars text and the consent, closed cleanly.
std::string RealSave(const std::string& scratch) {
  {
    Log log;
    auto s = engine::OpenSqliteSettings(scratch, log);
    s->BeginBatch();
    const char* keys[] = {"LevelNumber", "LevelNumberTwo", "CategoryNumber", "Candies",
                          "Bags",        "Icecreams",      "Coins",          "BarcodeReader",
                          "CardReader",  "BrokenMachine",  "BrokenMachine2", "BrokenMachine3",
                          "TotalStars",  "ConsentValue"};
    for (int i = 0; i < 14; ++i) s->SetInt(keys[i], 1000 + i);
    s->SetString("LevelStars", "AQ" + std::string(640, 'A') + "==");
    s->SetString("Voice", "on");
    s->CommitBatch();
  }
  return ReadFile(scratch);
}

// A lock that cannot be had for any reason, not only one held by another copy, keeps the
// file as it was: a copy writing without the lock would write over whatever another copy
// saved meanwhile.
TEST(SqliteSettings, ALockThatCannotBeHadKeepsEveryWriteOutOfTheFile) {
  const std::pair<const char*, std::function<void(const std::string&)>> cases[] = {
      {"a link to nothing",
       [](const std::string& lock) {
         fs::create_symlink(fs::path(lock).parent_path() / "gone" / "x.lock", lock);
       }},
      {"a folder", [](const std::string& lock) { fs::create_directory(lock); }},
      {"a FIFO", [](const std::string& lock) { ::mkfifo(lock.c_str(), 0644); }},
  };
  for (const auto& [name, makeLock] : cases) {
    SCOPED_TRACE(name);
    TempDir dir;
    const std::string path = dir.File("progress.db");
    WriteFile(path, RealSave(dir.File("made.db")));
    makeLock(path + ".lock");
    const std::string before = ReadFile(path);
    Log log;
    auto s = engine::OpenSqliteSettings(path, log);
    EXPECT_TRUE(log.ContainsError("lock file"))
        << (log.Lines().empty() ? "" : log.Lines().front().text);
    EXPECT_FALSE(s->ProgressKept());
    EXPECT_EQ(s->FindInt("LevelNumber"), 1000) << "play goes on from the save";
    s->SetInt("LevelNumber", 2);
    s.reset();
    EXPECT_TRUE(ReadFile(path) == before);
  }
}

// A FIFO at the save path once hung the start in open(); a link to a device made SQLite
// create its journal beside the device. Refused at once, nothing made beside them.
TEST(SqliteSettings, OnlyARegularFileOrNothingIsOpenedAtTheSavePath) {
  const std::pair<const char*, std::function<void(const std::string&)>> cases[] = {
      {"a FIFO", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
      {"a folder", [](const std::string& p) { fs::create_directory(p); }},
      {"a link to a device", [](const std::string& p) { fs::create_symlink("/dev/full", p); }},
      {"a link to nothing", [](const std::string& p) { fs::create_symlink(p + ".gone", p); }},
      {"a socket",
       [](const std::string& p) {
         int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
         sockaddr_un addr{};
         addr.sun_family = AF_UNIX;
         ASSERT_LT(p.size(), sizeof addr.sun_path);
         std::strcpy(addr.sun_path, p.c_str());
         ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
         ::close(fd);
       }},
  };
  for (const auto& [name, make] : cases) {
    SCOPED_TRACE(name);
    TempDir dir;
    const std::string path = dir.File("progress.db");
    make(path);
    const std::set<std::string> before = Names(dir);
    Log log;
    auto s = engine::OpenSqliteSettings(path, log);
    EXPECT_TRUE(log.ContainsError("cannot use the save file " + path));
    EXPECT_FALSE(s->ProgressKept());
    EXPECT_TRUE(s->SetInt("Coins", 9));
    EXPECT_EQ(s->FindInt("Coins"), 9);
    s.reset();
    EXPECT_EQ(Names(dir), before) << "nothing is made beside it";
  }
  EXPECT_FALSE(fs::exists("/dev/full-journal"));
  EXPECT_FALSE(fs::exists("/dev/full-wal"));
}

// Another program's database at the save path gets nothing of ours, not even our table: the
// game plays from memory (from our table, when it has one) and says so.
TEST(SqliteSettings, AnotherProgramsDatabaseIsNeverWritten) {
  TempDir scratch;
  const std::string ours = "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, value NOT NULL)";
  const std::pair<const char*, std::string> cases[] = {
      {"a photo album",
       "CREATE TABLE photos (id INTEGER PRIMARY KEY, data BLOB);"
       "INSERT INTO photos (data) VALUES (x'00ff')"},
      {"our table beside another", ours + "; INSERT INTO settings VALUES ('LevelNumber', 4);"
                                          "CREATE TABLE notes (text)"},
      {"our table with a trigger", ours + "; INSERT INTO settings VALUES ('LevelNumber', 4);"
                                          "CREATE TRIGGER t AFTER INSERT ON settings BEGIN "
                                          "SELECT 1; END"},
      {"settings of another shape", "CREATE TABLE settings (name TEXT, amount REAL)"},
  };
  for (const auto& [name, sql] : cases) {
    SCOPED_TRACE(name);
    TempDir dir;
    const std::string path = dir.File("progress.db");
    Exec(path, sql);
    const std::string before = ReadFile(path);
    Log log;
    auto s = engine::OpenSqliteSettings(path, log);
    EXPECT_TRUE(log.ContainsError("another program's database"));
    EXPECT_FALSE(s->ProgressKept());
    EXPECT_NE(s->NotKeptReason().find("another program's database"), std::string::npos);
    if (sql.find("'LevelNumber', 4") != std::string::npos) {
      EXPECT_EQ(s->FindInt("LevelNumber"), 4);
    }
    s->SetInt("Coins", 9);
    s.reset();
    EXPECT_TRUE(ReadFile(path) == before);
    EXPECT_TRUE(CorruptCopies(dir).empty()) << "nothing of another program is moved";
  }
}

std::string Damaged(std::string bytes, std::size_t at, std::size_t count, char with = 0) {
  for (std::size_t i = at; i < at + count && i < bytes.size(); ++i) bytes[i] = with;
  return bytes;
}

// A damaged save keeps every row that can still be read: the damaged file is moved aside as it
// was, the rows go into the fresh file with their values and types, and a line names them.
TEST(SqliteSettings, ADamagedSaveKeepsEveryRowThatCanStillBeRead) {
  TempDir scratch;
  const std::string save = RealSave(scratch.File("save.db"));
  const std::size_t page = 4096;
  ASSERT_EQ(save.size(), 3 * page) << "schema, table and key index, a page each";
  ASSERT_EQ(Query(scratch.File("save.db"),
                  "SELECT rootpage FROM sqlite_schema WHERE name = 'sqlite_autoindex_settings_1'"),
            (std::vector<std::string>{"3"}));
  auto flip = [&](std::size_t at, unsigned char bit) {
    std::string b = save;
    b[at] = static_cast<char>(b[at] ^ bit);
    return b;
  };
  const std::vector<std::string> all =
      Query(scratch.File("save.db"), "SELECT key, typeof(value), value FROM settings ORDER BY key");
  ASSERT_EQ(all.size(), 16u);
  const std::pair<const char*, std::string> cases[] = {
      {"unsupported file format (header byte 47)", flip(47, 1)},
      {"not a database (header byte 3)", flip(3, 4)},
      {"page size damaged", flip(16, 0x40)},
      {"write version damaged", flip(18, 0x10)},
      {"key index page zeroed", Damaged(save, 2 * page, page)},
      {"key index page garbage", Damaged(save, 2 * page + 8, 200, '\x5A')},
      {"schema page damaged", Damaged(save, 100, page - 100, '\x33')},
      {"cut to 8193 bytes", save.substr(0, 8193)},
      {"cut to 10000 bytes", save.substr(0, 10000)},
  };
  for (const auto& [name, bytes] : cases) {
    SCOPED_TRACE(name);
    TempDir dir;
    Log log;
    const std::string path = dir.File("progress.db");
    WriteFile(path, bytes);
    auto s = engine::OpenSqliteSettings(path, log);
    EXPECT_TRUE(s->ProgressKept());
    EXPECT_TRUE(log.ContainsError("carried 16 values"))
        << (log.Lines().empty() ? "" : log.Lines().back().text).substr(0, 100);
    EXPECT_EQ(s->FindInt("LevelNumber"), 1000);
    EXPECT_EQ(s->FindString("LevelStars"), "AQ" + std::string(640, 'A') + "==");
    auto copies = CorruptCopies(dir);
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_TRUE(ReadFile(copies[0].string()) == bytes) << "the damaged file is kept as it was";
    s.reset();
    EXPECT_EQ(Query(path, "SELECT key, typeof(value), value FROM settings ORDER BY key"), all);
    Log again;
    engine::OpenSqliteSettings(path, again);
    EXPECT_TRUE(again.Lines().empty()) << "the fresh file is whole";
  }

  // Half of a big file: the rows on the pages that are left are kept, and the line says which
  // keys the index still names but whose rows went with the lost pages.
  TempDir dir;
  Log log;
  const std::string path = dir.File("progress.db");
  WriteFile(path, TruncatedDatabase(scratch.File("big.db")));
  auto s = engine::OpenSqliteSettings(path, log);
  int kept = 0;
  for (int i = 0; i < 400; ++i) kept += s->HasKey("key" + std::to_string(i));
  EXPECT_GT(kept, 100);
  EXPECT_LT(kept, 400);
  s.reset();
  const std::vector<std::string> rows = Query(path, "SELECT count(*) FROM settings");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_TRUE(log.ContainsError("carried " + rows[0] + " values"));
}

// The WAL is checkpointed with every save and cut back, so it stays the size of a save or two
// however many saves are made: a WAL grown to SQLite's usual 1000 pages (4 MB) stopped every
// save on a disk with a little room.
TEST(SqliteSettings, EachSaveLeavesTheWalSmall) {
  TempDir dir;
  Log log;
  const std::string path = dir.File("progress.db");
  auto s = engine::OpenSqliteSettings(path, log);
  std::uintmax_t largest = 0;
  for (int save = 0; save < 300; ++save) {
    s->BeginBatch();
    for (int k = 0; k < 14; ++k) s->SetInt("k" + std::to_string(k), save);
    s->SetString("stars", std::string(644, static_cast<char>('A' + save % 26)));
    s->CommitBatch();
    ASSERT_TRUE(s->ProgressKept());
    largest = std::max(largest, fs::file_size(path + "-wal"));
  }
  EXPECT_LE(largest, 64u * 1024);
  EXPECT_EQ(Query(path, "SELECT value FROM settings WHERE key = 'k13'"),
            (std::vector<std::string>{"299"}));
}

// Values only an outside tool can put in the file (a real, a blob) are copied in the file as
// they are, so that a value kept aside before the game replaces it is the one that was there.
TEST(SqliteSettings, CopyValueKeepsAnyValueAsItIs) {
  TempDir dir;
  const std::string path = dir.File("progress.db");
  engine::OpenSqliteSettings(path, *std::make_unique<Log>());
  Exec(path, "INSERT INTO settings VALUES ('Coins', 13.5), ('Bags', x'00ff'), ('Level', '21')");
  Log log;
  auto s = engine::OpenSqliteSettings(path, log);
  for (const char* key : {"Coins", "Bags", "Level"})
    EXPECT_TRUE(s->CopyValue(key, std::string(key) + "Damaged")) << key;
  EXPECT_FALSE(s->CopyValue("Missing", "MissingDamaged"));
  ASSERT_TRUE(s->SetInt("Coins", 50));
  ASSERT_TRUE(s->SetInt("Bags", 7));
  s.reset();
  EXPECT_EQ(Query(path, "SELECT key, typeof(value), quote(value) FROM settings ORDER BY key"),
            (std::vector<std::string>{"Bags|integer|7", "BagsDamaged|blob|X'00FF'",
                                      "Coins|integer|50", "CoinsDamaged|real|13.5",
                                      "Level|text|'21'", "LevelDamaged|text|'21'"}));
  EXPECT_TRUE(log.Lines().empty());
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

// ---- One save, one transaction -----------------------------------------------------------------

// The default VFS with a look-out: at every write to a WAL, `onWalWrite` runs (it may read the
// database through the plain "unix" VFS, which does not come back here).
namespace watch {
sqlite3_vfs* base = nullptr;
sqlite3_vfs vfs;
std::function<void()> onWalWrite;

struct File {
  sqlite3_file header;
  bool wal;
  sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};
File* Of(sqlite3_file* f) {
  return reinterpret_cast<File*>(f);
}
sqlite3_io_methods methods;

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* out) {
  File* file = Of(f);
  file->wal = (flags & SQLITE_OPEN_WAL) != 0;
  int rc = base->xOpen(base, name, file->real(), flags, out);
  file->header.pMethods = file->real()->pMethods ? &methods : nullptr;
  if (file->real()->pMethods) methods.iVersion = file->real()->pMethods->iVersion;
  return rc;
}

void Install() {
  base = sqlite3_vfs_find(nullptr);
  vfs = *base;
  vfs.zName = "watch";
  vfs.szOsFile = static_cast<int>(sizeof(File)) + base->szOsFile;
  vfs.xOpen = Open;
  methods.xClose = [](sqlite3_file* f) { return Of(f)->real()->pMethods->xClose(Of(f)->real()); };
  methods.xRead = [](sqlite3_file* f, void* p, int n, sqlite3_int64 at) {
    return Of(f)->real()->pMethods->xRead(Of(f)->real(), p, n, at);
  };
  methods.xWrite = [](sqlite3_file* f, const void* p, int n, sqlite3_int64 at) {
    if (Of(f)->wal && onWalWrite) onWalWrite();
    return Of(f)->real()->pMethods->xWrite(Of(f)->real(), p, n, at);
  };
  methods.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) {
    return Of(f)->real()->pMethods->xTruncate(Of(f)->real(), size);
  };
  methods.xSync = [](sqlite3_file* f, int flags) {
    return Of(f)->real()->pMethods->xSync(Of(f)->real(), flags);
  };
  methods.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) {
    return Of(f)->real()->pMethods->xFileSize(Of(f)->real(), size);
  };
  methods.xLock = [](sqlite3_file* f, int l) {
    return Of(f)->real()->pMethods->xLock(Of(f)->real(), l);
  };
  methods.xUnlock = [](sqlite3_file* f, int l) {
    return Of(f)->real()->pMethods->xUnlock(Of(f)->real(), l);
  };
  methods.xCheckReservedLock = [](sqlite3_file* f, int* out) {
    return Of(f)->real()->pMethods->xCheckReservedLock(Of(f)->real(), out);
  };
  methods.xFileControl = [](sqlite3_file* f, int op, void* arg) {
    return Of(f)->real()->pMethods->xFileControl(Of(f)->real(), op, arg);
  };
  methods.xSectorSize = [](sqlite3_file* f) {
    return Of(f)->real()->pMethods->xSectorSize(Of(f)->real());
  };
  methods.xDeviceCharacteristics = [](sqlite3_file* f) {
    return Of(f)->real()->pMethods->xDeviceCharacteristics(Of(f)->real());
  };
  methods.xShmMap = [](sqlite3_file* f, int region, int size, int extend, void volatile** p) {
    return Of(f)->real()->pMethods->xShmMap(Of(f)->real(), region, size, extend, p);
  };
  methods.xShmLock = [](sqlite3_file* f, int offset, int n, int flags) {
    return Of(f)->real()->pMethods->xShmLock(Of(f)->real(), offset, n, flags);
  };
  methods.xShmBarrier = [](sqlite3_file* f) {
    Of(f)->real()->pMethods->xShmBarrier(Of(f)->real());
  };
  methods.xShmUnmap = [](sqlite3_file* f, int del) {
    return Of(f)->real()->pMethods->xShmUnmap(Of(f)->real(), del);
  };
  methods.xFetch = [](sqlite3_file* f, sqlite3_int64 at, int n, void** p) {
    return Of(f)->real()->pMethods->xFetch(Of(f)->real(), at, n, p);
  };
  methods.xUnfetch = [](sqlite3_file* f, sqlite3_int64 at, void* p) {
    return Of(f)->real()->pMethods->xUnfetch(Of(f)->real(), at, p);
  };
  sqlite3_vfs_register(&vfs, 1);
}

void Remove() {
  onWalWrite = nullptr;
  sqlite3_vfs_unregister(&vfs);
}
}  // namespace watch

// Another program reading the save while the game writes it - at every write of the save into
// the WAL - sees the whole save before it or the whole save after it, never coins of one and
// stars of the other.
TEST(SqliteSettings, AReaderWhileASaveIsWrittenNeverSeesHalfOfIt) {
  TempDir dir;
  const std::string path = dir.File("progress.db");
  watch::Install();
  Log log;
  auto s = engine::OpenSqliteSettings(path, log);
  auto save = [&](int n) {
    s->BeginBatch();
    s->SetInt("Coins", n);
    s->SetString("LevelStars", std::string(644, static_cast<char>('A' + n)));
    s->SetInt("TotalStars", n);
    s->CommitBatch();
  };
  save(0);
  std::vector<std::string> seen;
  sqlite3* reader = nullptr;
  ASSERT_EQ(sqlite3_open_v2(path.c_str(), &reader, SQLITE_OPEN_READONLY, "unix"), SQLITE_OK);
  watch::onWalWrite = [&] {
    sqlite3_stmt* q = nullptr;
    sqlite3_prepare_v2(reader,
                       "SELECT (SELECT value FROM settings WHERE key = 'Coins') || ' ' || "
                       "(SELECT substr(value, 1, 1) FROM settings WHERE key = 'LevelStars') || "
                       "' ' || (SELECT value FROM settings WHERE key = 'TotalStars')",
                       -1, &q, nullptr);
    if (sqlite3_step(q) == SQLITE_ROW)
      seen.push_back(reinterpret_cast<const char*>(sqlite3_column_text(q, 0)));
    sqlite3_finalize(q);
  };
  for (int n = 1; n <= 5; ++n) save(n);
  watch::onWalWrite = nullptr;
  sqlite3_close(reader);
  s.reset();
  watch::Remove();

  ASSERT_GE(seen.size(), 5u) << "the reader looked in at every save";
  std::set<std::string> whole;
  for (int n = 0; n <= 5; ++n)
    whole.insert(std::to_string(n) + " " + static_cast<char>('A' + n) + " " + std::to_string(n));
  for (const std::string& state : seen) EXPECT_TRUE(whole.count(state)) << "half a save: " << state;
  EXPECT_TRUE(log.Lines().empty());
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
