#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace engine {

class Log;

// Persistent key-value settings: integers and texts under text keys.
class SettingsStore {
 public:
  virtual ~SettingsStore() = default;
  virtual bool HasKey(const std::string& key) = 0;
  // nullopt when missing or when the stored value is of the other kind.
  virtual std::optional<std::int64_t> FindInt(const std::string& key) = 0;
  virtual std::optional<std::string> FindString(const std::string& key) = 0;
  // false when the value could not be stored (the store logs why).
  virtual bool SetInt(const std::string& key, std::int64_t value) = 0;
  virtual bool SetString(const std::string& key, const std::string& value) = 0;
  virtual void DeleteKey(const std::string& key) = 0;
  // Copies the value under `from`, whatever its kind (also one only an outside tool can make),
  // to `to`; false when there is nothing under `from` or the copy could not be stored.
  virtual bool CopyValue(const std::string& from, const std::string& to) {
    if (auto i = FindInt(from)) return SetInt(to, *i);
    if (auto t = FindString(from)) return SetString(to, *t);
    return false;
  }
  // Writes between these two land together or not at all (a crash in between keeps the
  // earlier values). Batches nest; only the outermost commits.
  virtual void BeginBatch() {}
  virtual void CommitBatch() {}

  // False while progress is not reaching storage that outlives the game: the store plays from
  // memory (the save is read-only, locked by another copy of the game, or could not be opened)
  // or the last save failed (it is made again with the next one). The game shows it with a
  // small picture. NotKeptReason() is one sentence for a grown-up saying why.
  virtual bool ProgressKept() const { return true; }
  virtual std::string NotKeptReason() const { return ""; }

  int GetInt(const std::string& key, int fallback = 0) {
    auto v = FindInt(key);
    return v ? static_cast<int>(*v) : fallback;
  }
  std::string GetString(const std::string& key, const std::string& fallback = "") {
    auto v = FindString(key);
    return v ? *v : fallback;
  }
};

// One stored value: an integer, a text, or something else an outside tool put in the file (it
// counts as present, but reads as neither kind).
using SettingsValue = std::variant<std::monostate, std::int64_t, std::string>;
using SettingsValues = std::map<std::string, SettingsValue>;

// Keeps everything in memory; for tests and as the fallback when no file can be opened. Given
// a reason, it stands in for a save that cannot be written: it starts from what the save holds,
// and ProgressKept() is false with that reason.
std::unique_ptr<SettingsStore> MakeMemorySettings(SettingsValues values = {},
                                                  std::string notKeptReason = "");

// SQLite file with `CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, value NOT NULL)`,
// WAL journal, every write outside a batch and every batch its own transaction. A file that is
// not a readable database is moved aside (a ".corrupt-<time>" suffix) with an error line and a
// fresh store starts. When the file cannot be written (read-only, full disk, another copy of
// the game holds "<file>.lock"), the error is logged and an in-memory store holding what the
// file holds is returned, so that play goes on from it (ProgressKept() is false). A save that
// fails later leaves the file as the last good save left it and is made again with the next.
// Native builds only (a browser keeps its settings in the browser's own storage).
std::unique_ptr<SettingsStore> OpenSqliteSettings(const std::string& path, Log& log);

}  // namespace engine
