#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <map>
#include <set>
#include <system_error>
#include <variant>

#include "engine/services/log.h"
#include "engine/services/settings_salvage.h"
#include "engine/services/settings_store.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

constexpr int kBusyTimeoutMs = 2000;
// The WAL is cut back to this after each save's checkpoint: a save is a few pages, and room
// the WAL keeps is room a nearly full disk cannot take from the next save.
constexpr int kWalBytesKept = 64 * 1024;

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, value NOT NULL)";
constexpr const char* kSelect = "SELECT value FROM settings WHERE key = ?1";
// A single statement outside any explicit BEGIN: SQLite wraps it in its own implicit
// transaction, so each write is committed (or rolled back) on its own.
constexpr const char* kUpsert =
    "INSERT INTO settings (key, value) VALUES (?1, ?2) "
    "ON CONFLICT(key) DO UPDATE SET value = excluded.value";
constexpr const char* kDelete = "DELETE FROM settings WHERE key = ?1";

// Why a file could not be used: either the file itself is bad (moved aside, what can be read
// of it carried into a fresh one) or the place is unusable (permissions, full disk, locked,
// another program's database), which leaves the file untouched and falls back to memory.
enum class Failure { None, BadFile, Unusable };

Failure Classify(int rc) {
  switch (rc & 0xFF) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
      return Failure::BadFile;
    default:
      return Failure::Unusable;
  }
}

// For statements that only fail when the schema is not ours (a table or index of another
// shape): a plain SQLITE_ERROR means "wrong shape", anything else keeps its usual meaning.
Failure ClassifySchema(int rc) {
  return (rc & 0xFF) == SQLITE_ERROR ? Failure::BadFile : Classify(rc);
}

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::string ColumnText(sqlite3_stmt* stmt, int col) {
  const unsigned char* text = sqlite3_column_text(stmt, col);
  if (text == nullptr) return {};
  return std::string(reinterpret_cast<const char*>(text),
                     static_cast<std::size_t>(sqlite3_column_bytes(stmt, col)));
}

// The generic text of the code, plus the connection's message when it says more.
std::string Describe(sqlite3* db, int rc) {
  std::string text = sqlite3_errstr(rc);
  if (db != nullptr) {
    std::string detail = sqlite3_errmsg(db);
    if (!detail.empty() && detail != text) text += " (" + detail + ")";
  }
  return text;
}

struct Statements {
  sqlite3_stmt* select = nullptr;
  sqlite3_stmt* upsert = nullptr;
  sqlite3_stmt* remove = nullptr;
  void Finalize() {
    sqlite3_finalize(select);
    sqlite3_finalize(upsert);
    sqlite3_finalize(remove);
    select = upsert = remove = nullptr;
  }
};

using Value = SettingsValue;
using Values = SettingsValues;

// Every row of the settings table; false when it cannot be read.
bool ReadAll(sqlite3* db, Values* out) {
  sqlite3_stmt* s = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT key, value FROM settings", -1, &s, nullptr) != SQLITE_OK)
    return false;
  int rc;
  while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
    Value& v = (*out)[ColumnText(s, 0)];
    switch (sqlite3_column_type(s, 1)) {
      case SQLITE_INTEGER:
        v = sqlite3_column_int64(s, 1);
        break;
      case SQLITE_TEXT:
        v = ColumnText(s, 1);
        break;
      default:
        v = std::monostate{};
    }
  }
  sqlite3_finalize(s);
  return rc == SQLITE_DONE;
}

// The values live in memory, read once from the file when it opens. Each write outside a batch
// and each whole batch is saved as one transaction of every value changed since the last save
// that landed: a save that fails (a full disk) leaves the file exactly as the last good save
// left it, and its values are saved again with the next one.
class SqliteSettings final : public SettingsStore {
 public:
  // Takes ownership of the connection, the statements and the lock. `log` must outlive the
  // store.
  SqliteSettings(sqlite3* db, Statements stmts, Values values, int lockFd, std::string path,
                 Log& log)
      : db_(db),
        stmts_(stmts),
        values_(std::move(values)),
        lockFd_(lockFd),
        path_(std::move(path)),
        log_(log) {}
  ~SqliteSettings() override {
    stmts_.Finalize();
    sqlite3_close(db_);                  // the last connection checkpoints the WAL into the file
    if (lockFd_ >= 0) ::close(lockFd_);  // after the close: the next copy may open it now
  }
  SqliteSettings(const SqliteSettings&) = delete;
  SqliteSettings& operator=(const SqliteSettings&) = delete;

  bool HasKey(const std::string& key) override { return values_.count(key) != 0; }

  std::optional<std::int64_t> FindInt(const std::string& key) override {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    if (const auto* v = std::get_if<std::int64_t>(&it->second)) return *v;
    return std::nullopt;
  }

  std::optional<std::string> FindString(const std::string& key) override {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    if (const auto* v = std::get_if<std::string>(&it->second)) return *v;
    return std::nullopt;
  }

  bool SetInt(const std::string& key, std::int64_t value) override { return Change(key, value); }
  bool SetString(const std::string& key, const std::string& value) override {
    return Change(key, value);
  }
  void DeleteKey(const std::string& key) override {
    if (values_.erase(key) == 0 && !unsaved_.count(key)) return;
    unsaved_.insert(key);
    if (batchDepth_ == 0) Save();
  }

  bool CopyValue(const std::string& from, const std::string& to) override {
    auto it = values_.find(from);
    if (it == values_.end()) return false;
    if (!std::holds_alternative<std::monostate>(it->second))
      return SettingsStore::CopyValue(from, to);
    // A value of an outside tool's making (a real, a blob) is copied in the file as it is.
    if (batchDepth_ > 0 || !Save()) return false;
    sqlite3_stmt* s = nullptr;
    int rc =
        sqlite3_prepare_v2(db_,
                           "INSERT INTO settings (key, value) SELECT ?1, value FROM settings "
                           "WHERE key = ?2 ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                           -1, &s, nullptr);
    if (rc == SQLITE_OK) {
      BindKey(s, to);
      sqlite3_bind_text64(s, 2, from.data(), from.size(), SQLITE_STATIC, SQLITE_UTF8);
      rc = sqlite3_step(s);
    }
    sqlite3_finalize(s);
    if (rc != SQLITE_DONE) {
      log_.Error("settings: could not copy \"" + from + "\" in " + path_ + ": " +
                 Describe(db_, rc));
      return false;
    }
    values_[to] = std::monostate{};
    return true;
  }

  void BeginBatch() override { ++batchDepth_; }
  void CommitBatch() override {
    if (batchDepth_ == 0 || --batchDepth_ > 0) return;
    Save();
  }

  bool ProgressKept() const override { return !saveFailing_; }
  std::string NotKeptReason() const override {
    return saveFailing_ ? "The last save could not be written to " + path_ + " (" + failure_ +
                              "). The game tries again at the next save."
                        : "";
  }

 private:
  bool Change(const std::string& key, Value value) {
    values_[key] = std::move(value);
    unsaved_.insert(key);
    return batchDepth_ > 0 || Save();
  }

  static void BindKey(sqlite3_stmt* s, const std::string& key) {
    sqlite3_bind_text64(s, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
  }
  static void Done(sqlite3_stmt* s) {
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);  // the bindings point into the caller's strings
  }

  // One statement for one key: the upsert of its value, or its removal.
  int WriteKey(const std::string& key) {
    auto it = values_.find(key);
    sqlite3_stmt* s = it == values_.end() ? stmts_.remove : stmts_.upsert;
    BindKey(s, key);
    if (it != values_.end()) {
      if (const auto* i = std::get_if<std::int64_t>(&it->second)) {
        sqlite3_bind_int64(s, 2, *i);
      } else if (const auto* t = std::get_if<std::string>(&it->second)) {
        sqlite3_bind_text64(s, 2, t->data(), t->size(), SQLITE_STATIC, SQLITE_UTF8);
      } else {
        Done(s);
        return SQLITE_DONE;  // a value of an outside tool's making stays as it is
      }
    }
    int rc = sqlite3_step(s);
    Done(s);
    return rc;
  }

  // Everything not yet saved, in one transaction; true when it landed.
  bool Save() {
    if (unsaved_.empty()) return true;
    std::string what;
    int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
      what = "could not begin a save";
    } else {
      for (const std::string& key : unsaved_) {
        rc = WriteKey(key);
        if (rc != SQLITE_DONE) {
          what = "could not store \"" + key + "\"";
          break;
        }
      }
      if (what.empty()) {
        rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) what = "could not complete a save";
      }
    }
    if (what.empty()) {
      // Each save leaves the WAL checkpointed, so that it never grows past a save or two: on a
      // nearly full disk a WAL that grew to its usual thousand pages stops every later save.
      // Passive: a reader elsewhere is never waited for, and the commit has landed anyway.
      sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
      unsaved_.clear();
      if (saveFailing_) log_.Info("settings: saving to " + path_ + " works again");
      saveFailing_ = false;
      return true;
    }
    failure_ = Describe(db_, rc);
    log_.Error("settings: " + what + " in " + path_ + ": " + failure_ +
               "; the values stay in memory and are saved again with the next save");
    // Nothing of this save may reach the file on its own, whatever SQLite already undid.
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    saveFailing_ = true;
    return false;
  }

  sqlite3* db_;
  Statements stmts_;
  Values values_;
  std::set<std::string> unsaved_;  // changed or deleted since the last save that landed
  int lockFd_;
  std::string path_;
  Log& log_;
  int batchDepth_ = 0;
  bool saveFailing_ = false;
  std::string failure_;
};

struct Attempt {
  Failure failure = Failure::None;
  std::string why;
  std::unique_ptr<SettingsStore> store;
};

// Runs a statement that returns at most one interesting text (first column of first row).
int QueryText(sqlite3* db, const char* sql, std::string* out) {
  sqlite3_stmt* s = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
  if (rc != SQLITE_OK) return rc;
  rc = sqlite3_step(s);
  if (rc == SQLITE_ROW) {
    if (out) *out = ColumnText(s, 0);
    rc = SQLITE_OK;
  } else if (rc == SQLITE_DONE) {
    rc = SQLITE_OK;
  }
  sqlite3_finalize(s);
  return rc;
}

// A settings table, when there is one, must have exactly a TEXT primary key `key` and an
// untyped `value` (an affinity would turn integers into texts or the other way round).
bool TableShapeIsOurs(sqlite3* db, std::string* why, int* rc) {
  std::string type;
  *rc = QueryText(db, "SELECT type FROM sqlite_schema WHERE name = 'settings'", &type);
  if (*rc != SQLITE_OK) return false;
  if (type.empty()) return true;  // a new file: the table is made next
  if (type != "table") {
    *why = "\"settings\" is a " + type + ", not a table of ours";
    return false;
  }
  sqlite3_stmt* s = nullptr;
  *rc = sqlite3_prepare_v2(db, "PRAGMA table_info(settings)", -1, &s, nullptr);
  if (*rc != SQLITE_OK) return false;
  int columns = 0;
  bool keyOk = false, valueOk = false;
  while ((*rc = sqlite3_step(s)) == SQLITE_ROW) {
    ++columns;
    std::string name = ColumnText(s, 1);
    std::string declared = Lower(ColumnText(s, 2));
    int pk = sqlite3_column_int(s, 5);
    if (name == "key") keyOk = declared == "text" && pk == 1;
    if (name == "value") valueOk = (declared.empty() || declared == "blob") && pk == 0;
  }
  sqlite3_finalize(s);
  if (*rc != SQLITE_DONE) return false;
  *rc = SQLITE_OK;
  if (columns != 2 || !keyOk || !valueOk) {
    *why = "its settings table has another shape than ours";
    return false;
  }
  return true;
}

// Names of whatever the file holds besides our table and its key index: another program's
// database, which is never written. Empty for a save of ours.
int OtherObjects(sqlite3* db, std::string* names) {
  return QueryText(db,
                   "SELECT group_concat(type || ' ' || name, ', ') FROM sqlite_schema "
                   "WHERE name NOT IN ('settings', 'sqlite_autoindex_settings_1')",
                   names);
}

// Writes the rows read from a damaged file into the fresh one, in one transaction.
int CarryRows(sqlite3* db, sqlite3_stmt* upsert, const SalvagedRows& rows) {
  int rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  for (const SalvagedRow& row : rows.Rows()) {
    if (rc != SQLITE_OK) break;
    sqlite3_bind_text64(upsert, 1, row.key.data(), row.key.size(), SQLITE_STATIC, SQLITE_UTF8);
    sqlite3_bind_value(upsert, 2, row.value);
    rc = sqlite3_step(upsert);
    if (rc == SQLITE_DONE) rc = SQLITE_OK;
    sqlite3_reset(upsert);
    sqlite3_clear_bindings(upsert);
  }
  if (rc == SQLITE_OK) rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK && !sqlite3_get_autocommit(db))
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  return rc;
}

// On success the store owns `lockFd`; otherwise the caller still does. `carry`, when given, is
// written into the file (a fresh one) before its values are read.
Attempt TryOpen(const std::string& path, Log& log, int lockFd,
                const SalvagedRows* carry = nullptr) {
  Attempt a;
  sqlite3* db = nullptr;
  Statements stmts;
  auto fail = [&](Failure f, int rc, const std::string& what) {
    a.failure = f;
    a.why = what;
    if (rc != SQLITE_OK) a.why += ": " + Describe(db, rc);
    stmts.Finalize();
    sqlite3_close(db);
    return std::move(a);
  };

  int rc =
      sqlite3_open_v2(path.c_str(), &db,
                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_EXRESCODE, nullptr);
  if (rc != SQLITE_OK) return fail(Failure::Unusable, rc, "cannot open the file");
  // SQLite silently falls back to read-only when the file cannot be opened for writing.
  if (sqlite3_db_readonly(db, "main") == 1) {
    return fail(Failure::Unusable, SQLITE_OK, "the file is read-only");
  }
  sqlite3_busy_timeout(db, kBusyTimeoutMs);

  // Reads the header and every b-tree page: garbage, truncated or damaged files fail here. A
  // plain error here is a schema SQLite cannot take in, as damaged as the rest.
  std::string check;
  rc = QueryText(db, "PRAGMA quick_check", &check);
  if (rc != SQLITE_OK) return fail(ClassifySchema(rc), rc, "quick_check failed");
  if (check != "ok") return fail(Failure::BadFile, SQLITE_OK, "quick_check: " + check);

  // Checked before anything is written: another program's database gets nothing of ours.
  std::string others;
  rc = OtherObjects(db, &others);
  if (rc != SQLITE_OK) return fail(ClassifySchema(rc), rc, "cannot read the schema");
  if (!others.empty())
    return fail(Failure::Unusable, SQLITE_OK,
                "it is another program's database, holding " + others.substr(0, 200));
  std::string shapeWhy;
  if (!TableShapeIsOurs(db, &shapeWhy, &rc)) {
    if (rc != SQLITE_OK) return fail(ClassifySchema(rc), rc, "cannot read the settings table");
    return fail(Failure::Unusable, SQLITE_OK, "it is another program's database: " + shapeWhy);
  }

  std::string mode;
  rc = QueryText(db, "PRAGMA journal_mode=WAL", &mode);
  if (rc != SQLITE_OK) return fail(Classify(rc), rc, "cannot switch to WAL");
  if (Lower(mode) != "wal") log.Info("settings: " + path + " uses journal mode " + mode);

  // Synchronous FULL: WAL with NORMAL already survives a killed process (a commit is in the
  // WAL file, i.e. in the OS, before the write returns), but a power cut - a tablet whose
  // battery runs flat mid-game is the usual case here - may drop the commits since the last
  // checkpoint. Writes are rare (a star, a finished round), so one fsync per write costs
  // nothing the child can see, and a write that returned true then stays written.
  rc = sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return fail(Classify(rc), rc, "cannot set synchronous");
  const std::string limit = "PRAGMA journal_size_limit=" + std::to_string(kWalBytesKept);
  rc = QueryText(db, limit.c_str(), nullptr);
  if (rc != SQLITE_OK) return fail(Classify(rc), rc, "cannot limit the journal");

  rc = sqlite3_exec(db, kCreateTable, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return fail(ClassifySchema(rc), rc, "cannot create the settings table");

  const unsigned flags = SQLITE_PREPARE_PERSISTENT;
  for (auto [sql, slot] : {std::pair{kSelect, &stmts.select}, std::pair{kUpsert, &stmts.upsert},
                           std::pair{kDelete, &stmts.remove}}) {
    rc = sqlite3_prepare_v3(db, sql, -1, flags, slot, nullptr);
    if (rc != SQLITE_OK) return fail(ClassifySchema(rc), rc, "the settings table is not usable");
  }

  if (carry != nullptr && !carry->Rows().empty()) {
    rc = CarryRows(db, stmts.upsert, *carry);
    if (rc != SQLITE_OK)
      return fail(Classify(rc), rc, "cannot write what was read from the damaged file");
  }

  Values values;
  if (!ReadAll(db, &values)) {
    rc = sqlite3_errcode(db);
    return fail(Classify(rc), rc, "cannot read the settings");
  }
  a.store = std::make_unique<SqliteSettings>(db, stmts, std::move(values), lockFd, path, log);
  return a;
}

bool Exists(const std::string& path) {
  std::error_code ec;
  return fs::symlink_status(path, ec).type() != fs::file_type::not_found && !ec;
}

// Renames the bad file (and any WAL/shared-memory files, which belong to it and must not be
// replayed into the fresh file) to "<path>.corrupt-<unix time>". Returns the new name or "".
std::string MoveAside(const std::string& path, std::string* error) {
  const std::string stem =
      path + ".corrupt-" + std::to_string(static_cast<long long>(std::time(nullptr)));
  std::string target = stem;
  for (int n = 2; Exists(target); ++n) target = stem + "-" + std::to_string(n);
  std::error_code ec;
  fs::rename(path, target, ec);
  if (ec) {
    *error = ec.message();
    return "";
  }
  for (const char* suffix : {"-wal", "-shm", "-journal"}) {
    std::string side = path + suffix;
    if (!Exists(side)) continue;
    fs::rename(side, target + suffix, ec);
    if (ec) fs::remove(side, ec);
  }
  return target;
}

// What a file this copy may not write holds, read without changing a byte of it: read-only
// first (a copy of the game writing it meanwhile is fine), else as an unchanging file (a
// read-only folder, where SQLite can make none of its side files). Empty when unreadable.
Values ReadWithoutWriting(const std::string& path) {
  Values values;
  if (!Exists(path)) return values;
  for (const char* query : {"mode=ro", "immutable=1"}) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(FileUri(path, query).c_str(), &db,
                             SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    bool read = rc == SQLITE_OK && ReadAll(db, &values);
    sqlite3_close(db);
    if (read) return values;
    values.clear();
  }
  return values;
}

std::unique_ptr<SettingsStore> FallBackToMemory(const std::string& path, const std::string& why,
                                                Log& log, Values values = {}, bool read = true) {
  log.Error("settings: cannot use the save file " + path + " (" + why +
            "); progress is kept in memory only for this session");
  if (read && values.empty()) values = ReadWithoutWriting(path);
  if (!values.empty())
    log.Info("settings: playing on from the " + std::to_string(values.size()) + " values of " +
             path);
  // Play goes on from what the file holds, in memory; nothing reaches the file.
  return MakeMemorySettings(std::move(values), "Progress is not being kept: the save file " + path +
                                                   " cannot be written (" + why +
                                                   "). The game plays on from it.");
}

// Why nothing at `path` may be opened, or "" when it holds nothing or a regular file (through
// links). Asked before anything is opened or made beside it: opening a FIFO blocks until a
// writer comes, and SQLite would make its journal beside a device.
std::string PlaceProblem(const std::string& path) {
  struct stat link {};
  if (::lstat(path.c_str(), &link) != 0)
    return errno == ENOENT ? "" : std::string("cannot look at it: ") + std::strerror(errno);
  struct stat target {};
  if (::stat(path.c_str(), &target) != 0)
    return S_ISLNK(link.st_mode) ? "it is a link to nothing"
                                 : std::string("cannot look at it: ") + std::strerror(errno);
  const mode_t type = target.st_mode & S_IFMT;
  if (type == S_IFREG) return "";
  const char* what = type == S_IFDIR                      ? "a folder"
                     : type == S_IFIFO                    ? "a FIFO"
                     : type == S_IFSOCK                   ? "a socket"
                     : type == S_IFCHR || type == S_IFBLK ? "a device"
                                                          : "not a regular file";
  return std::string("it is ") + what + ", not a file";
}

SettingsValue ValueOf(sqlite3_value* v) {
  switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
      return static_cast<std::int64_t>(sqlite3_value_int64(v));
    case SQLITE_TEXT:
      return std::string(reinterpret_cast<const char*>(sqlite3_value_text(v)),
                         static_cast<std::size_t>(sqlite3_value_bytes(v)));
    default:
      return std::monostate{};
  }
}

// "LevelNumber, Coins, ... and 3 more": the keys for one log line, the first 30 of them.
std::string KeyList(const std::vector<std::string>& keys) {
  constexpr std::size_t kNamed = 30;
  std::string out;
  for (std::size_t i = 0; i < keys.size() && i < kNamed; ++i)
    out += (i ? ", " : "") + keys[i].substr(0, 60);
  if (keys.size() > kNamed) out += " and " + std::to_string(keys.size() - kNamed) + " more";
  return out;
}

// One copy of the game per save: an exclusive lock on "<save>.lock", which the system drops
// when the process ends however it ends (a killed game leaves no stale lock). Returns the
// lock's descriptor, or -1 with `why` when the lock cannot be had for any reason: another copy
// holds it, or no lock file can be made or opened. Nothing is written without the lock.
int LockSave(const std::string& path, std::string* why) {
  const std::string lockPath = path + ".lock";
  if (std::string problem = PlaceProblem(lockPath); !problem.empty()) {
    *why = "its lock file " + lockPath + " is no file: " + problem.substr(0, 60);
    return -1;
  }
  int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0644);
  if (fd < 0 && errno != ENOENT) fd = ::open(lockPath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    *why = "its lock file " + lockPath + " cannot be opened: " + std::strerror(errno);
    return -1;
  }
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    int error = errno;
    ::close(fd);
    *why = error == EWOULDBLOCK
               ? "another copy of the game is using it"
               : "its lock file " + lockPath + " cannot be locked: " + std::strerror(error);
    return -1;
  }
  return fd;
}

// Puts the damaged file back where it was found (the fresh one made in its place could not be
// filled), so that the next start finds it and tries again.
void PutBack(const std::string& aside, const std::string& path) {
  std::error_code ec;
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) fs::remove(path + suffix, ec);
  fs::rename(aside, path, ec);
  for (const char* suffix : {"-wal", "-journal"})
    if (Exists(aside + suffix)) fs::rename(aside + suffix, path + suffix, ec);
}

}  // namespace

std::unique_ptr<SettingsStore> OpenSqliteSettings(const std::string& path, Log& log) {
  fs::path parent = fs::path(path).parent_path();
  if (!parent.empty()) {
    std::error_code ec;
    fs::create_directories(parent, ec);
    if (ec)
      return FallBackToMemory(path, "cannot create folder " + parent.string() + ": " + ec.message(),
                              log);
  }
  if (std::string problem = PlaceProblem(path); !problem.empty())
    return FallBackToMemory(path, problem, log, {}, false);

  std::string lockWhy;
  int lockFd = LockSave(path, &lockWhy);
  if (lockFd < 0) return FallBackToMemory(path, lockWhy, log);
  auto unlock = [&] { ::close(lockFd); };

  // A header SQLite refuses ("not a database", "unsupported file format") is a damaged file,
  // never a reason to stay in memory: SQLite would call it an error of the place.
  Attempt first;
  if (std::string problem = HeaderProblem(path); !problem.empty()) {
    first.failure = Failure::BadFile;
    first.why = "its header says " + problem;
  } else {
    first = TryOpen(path, log, lockFd);
    if (first.store) return std::move(first.store);
  }
  if (first.failure == Failure::Unusable) {
    unlock();
    return FallBackToMemory(path, first.why, log);
  }

  std::string renameError;
  std::string aside = MoveAside(path, &renameError);
  if (aside.empty()) {
    unlock();
    return FallBackToMemory(path, first.why + "; could not move it aside: " + renameError, log);
  }
  log.Error("settings: " + path + " is damaged (" + first.why + "); moved it to " + aside +
            " and started a fresh one");

  // Whatever can still be read goes into the fresh file: a damaged page costs the rows on it,
  // not the whole save.
  SalvagedRows saved = SalvageSettings(aside);
  Attempt second = TryOpen(path, log, lockFd, &saved);
  std::vector<std::string> kept;
  for (const SalvagedRow& row : saved.Rows()) kept.push_back(row.key);
  if (second.store) {
    if (kept.empty()) {
      log.Error("settings: nothing of " + aside + " could be read; the fresh save starts empty");
    } else {
      log.Error("settings: carried " + std::to_string(kept.size()) + " values of " + aside +
                " into the fresh save (" + saved.how + "): " + KeyList(kept) + "; " +
                (saved.lost.empty() ? std::string("anything else it held could not be read")
                                    : "lost, unreadable: " + KeyList(saved.lost)));
    }
    return std::move(second.store);
  }
  unlock();
  PutBack(aside, path);
  Values values;
  for (const SalvagedRow& row : saved.Rows()) values[row.key] = ValueOf(row.value);
  return FallBackToMemory(path, second.why + "; the damaged file was left where it was", log,
                          std::move(values));
}

}  // namespace engine
