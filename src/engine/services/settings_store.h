#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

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
  // Writes between these two land together or not at all (a crash in between keeps the
  // earlier values). Batches nest; only the outermost commits.
  virtual void BeginBatch() {}
  virtual void CommitBatch() {}

  int GetInt(const std::string& key, int fallback = 0) {
    auto v = FindInt(key);
    return v ? static_cast<int>(*v) : fallback;
  }
  std::string GetString(const std::string& key, const std::string& fallback = "") {
    auto v = FindString(key);
    return v ? *v : fallback;
  }
};

// Keeps everything in memory; for tests and as the fallback when no file can be opened.
std::unique_ptr<SettingsStore> MakeMemorySettings();

// SQLite file with `CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, value NOT NULL)`,
// WAL journal, every write its own transaction. A file that is not a readable database is
// moved aside (a ".corrupt-<time>" suffix) with an error line and a fresh store starts. When
// the file cannot be opened or created at all (read-only folder, full disk), the error is
// logged and an in-memory store is returned so that play goes on.
// Native builds only (a browser keeps its settings in the browser's own storage).
std::unique_ptr<SettingsStore> OpenSqliteSettings(const std::string& path, Log& log);

}  // namespace engine
