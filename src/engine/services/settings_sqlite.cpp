#include <sqlite3.h>

#include <cctype>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "engine/services/log.h"
#include "engine/services/settings_store.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

constexpr int kBusyTimeoutMs = 2000;

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, value NOT NULL)";
constexpr const char* kSelect = "SELECT value FROM settings WHERE key = ?1";
// A single statement outside any explicit BEGIN: SQLite wraps it in its own implicit
// transaction, so each write is committed (or rolled back) on its own.
constexpr const char* kUpsert =
    "INSERT INTO settings (key, value) VALUES (?1, ?2) "
    "ON CONFLICT(key) DO UPDATE SET value = excluded.value";
constexpr const char* kDelete = "DELETE FROM settings WHERE key = ?1";

// Why a file could not be used: either the file itself is bad (moved aside, then a fresh one
// is made) or the place is unusable (permissions, full disk, locked), which leaves the file
// untouched and falls back to memory.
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

class SqliteSettings final : public SettingsStore {
 public:
  // Takes ownership of the connection and statements. `log` must outlive the store.
  SqliteSettings(sqlite3* db, Statements stmts, std::string path, Log& log)
      : db_(db), stmts_(stmts), path_(std::move(path)), log_(log) {}
  ~SqliteSettings() override {
    stmts_.Finalize();
    sqlite3_close(db_);  // the last connection checkpoints the WAL into the file
  }
  SqliteSettings(const SqliteSettings&) = delete;
  SqliteSettings& operator=(const SqliteSettings&) = delete;

  bool HasKey(const std::string& key) override {
    bool found = false;
    Lookup(key, [&](sqlite3_stmt*) { found = true; });
    return found;
  }

  std::optional<std::int64_t> FindInt(const std::string& key) override {
    std::optional<std::int64_t> out;
    Lookup(key, [&](sqlite3_stmt* s) {
      if (sqlite3_column_type(s, 0) == SQLITE_INTEGER) out = sqlite3_column_int64(s, 0);
    });
    return out;
  }

  std::optional<std::string> FindString(const std::string& key) override {
    std::optional<std::string> out;
    Lookup(key, [&](sqlite3_stmt* s) {
      if (sqlite3_column_type(s, 0) == SQLITE_TEXT) out = ColumnText(s, 0);
    });
    return out;
  }

  bool SetInt(const std::string& key, std::int64_t value) override {
    sqlite3_bind_int64(stmts_.upsert, 2, value);
    return Write(key);
  }

  bool SetString(const std::string& key, const std::string& value) override {
    sqlite3_bind_text64(stmts_.upsert, 2, value.data(), value.size(), SQLITE_STATIC, SQLITE_UTF8);
    return Write(key);
  }

  void BeginBatch() override {
    if (batchDepth_++ > 0) return;
    int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) Fail("could not begin a save", rc);
  }

  void CommitBatch() override {
    if (batchDepth_ == 0 || --batchDepth_ > 0) return;
    if (sqlite3_get_autocommit(db_)) return;  // the transaction was rolled back by an error
    int rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
      Fail("could not complete a save", rc);
      sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
  }

  void DeleteKey(const std::string& key) override {
    sqlite3_stmt* s = stmts_.remove;
    BindKey(s, key);
    int rc = sqlite3_step(s);
    if (rc != SQLITE_DONE) Fail("could not delete \"" + key + "\"", rc);
    Done(s);
  }

 private:
  static void BindKey(sqlite3_stmt* s, const std::string& key) {
    sqlite3_bind_text64(s, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
  }
  static void Done(sqlite3_stmt* s) {
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);  // the bindings point into the caller's strings
  }

  void Fail(const std::string& what, int rc) {
    log_.Error("settings: " + what + " in " + path_ + ": " + Describe(db_, rc));
  }

  template <typename OnRow>
  void Lookup(const std::string& key, OnRow onRow) {
    sqlite3_stmt* s = stmts_.select;
    BindKey(s, key);
    int rc = sqlite3_step(s);
    if (rc == SQLITE_ROW) {
      onRow(s);
    } else if (rc != SQLITE_DONE) {
      Fail("could not read \"" + key + "\"", rc);
    }
    Done(s);
  }

  // The value is already bound at ?2.
  bool Write(const std::string& key) {
    sqlite3_stmt* s = stmts_.upsert;
    BindKey(s, key);
    int rc = sqlite3_step(s);
    bool ok = rc == SQLITE_DONE;
    if (!ok) Fail("could not store \"" + key + "\"", rc);
    Done(s);
    return ok;
  }

  sqlite3* db_;
  Statements stmts_;
  std::string path_;
  Log& log_;
  int batchDepth_ = 0;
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
    *why = "\"settings\" is a " + type + ", not a table";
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
    *why = "the settings table has another shape";
    return false;
  }
  return true;
}

Attempt TryOpen(const std::string& path, Log& log) {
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

  // Reads the header and every b-tree page: garbage, truncated or damaged files fail here.
  std::string check;
  rc = QueryText(db, "PRAGMA quick_check", &check);
  if (rc != SQLITE_OK) return fail(Classify(rc), rc, "quick_check failed");
  if (check != "ok") return fail(Failure::BadFile, SQLITE_OK, "quick_check: " + check);

  // Checked before anything is written, so that a file moved aside is exactly what was found.
  std::string shapeWhy;
  if (!TableShapeIsOurs(db, &shapeWhy, &rc)) {
    if (rc != SQLITE_OK) return fail(ClassifySchema(rc), rc, "cannot read the settings table");
    return fail(Failure::BadFile, SQLITE_OK, shapeWhy);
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

  rc = sqlite3_exec(db, kCreateTable, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return fail(ClassifySchema(rc), rc, "cannot create the settings table");

  const unsigned flags = SQLITE_PREPARE_PERSISTENT;
  for (auto [sql, slot] : {std::pair{kSelect, &stmts.select}, std::pair{kUpsert, &stmts.upsert},
                           std::pair{kDelete, &stmts.remove}}) {
    rc = sqlite3_prepare_v3(db, sql, -1, flags, slot, nullptr);
    if (rc != SQLITE_OK) return fail(ClassifySchema(rc), rc, "the settings table is not usable");
  }

  a.store = std::make_unique<SqliteSettings>(db, stmts, path, log);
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

std::unique_ptr<SettingsStore> FallBackToMemory(const std::string& path, const std::string& why,
                                                Log& log) {
  log.Error("settings: cannot use the save file " + path + " (" + why +
            "); progress is kept in memory only for this session");
  return MakeMemorySettings();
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

  Attempt first = TryOpen(path, log);
  if (first.store) return std::move(first.store);
  if (first.failure == Failure::Unusable) return FallBackToMemory(path, first.why, log);

  std::string renameError;
  std::string aside = MoveAside(path, &renameError);
  if (aside.empty()) {
    return FallBackToMemory(path, first.why + "; could not move it aside: " + renameError, log);
  }
  log.Error("settings: " + path + " is not a readable settings database (" + first.why +
            "); moved it to " + aside + " and started a fresh one");

  Attempt second = TryOpen(path, log);
  if (second.store) return std::move(second.store);
  return FallBackToMemory(path, second.why, log);
}

}  // namespace engine
