#pragma once
// Reading what can still be read from a damaged settings file: every row of the settings table
// that SQLite can reach, with its value exactly as stored. Native builds only.
#include <sqlite3.h>

#include <string>
#include <vector>

namespace engine {

// One row read back, its value copied out of the damaged file (any SQLite type).
struct SalvagedRow {
  std::string key;
  sqlite3_value* value = nullptr;
};

class SalvagedRows {
 public:
  SalvagedRows() = default;
  SalvagedRows(SalvagedRows&& other) noexcept { *this = std::move(other); }
  SalvagedRows& operator=(SalvagedRows&& other) noexcept;
  SalvagedRows(const SalvagedRows&) = delete;
  SalvagedRows& operator=(const SalvagedRows&) = delete;
  ~SalvagedRows();

  void Add(std::string key, sqlite3_value* value);
  bool Has(const std::string& key) const;
  const std::vector<SalvagedRow>& Rows() const { return rows_; }

  // Keys seen in the file (in its index) whose value could not be read.
  std::vector<std::string> lost;
  // How the rows were reached, for the log.
  std::string how;
  // The whole table was read without a damaged page in the way.
  bool complete = false;

 private:
  std::vector<SalvagedRow> rows_;
};

// Why the first 100 bytes of a file are not a database header SQLite can read, or "". An empty
// file is a new database, not a damaged one.
std::string HeaderProblem(const std::string& path);

// Every row that can still be read from the damaged file at `path` (left unchanged): first as
// it is, with its WAL; then from a copy in memory with the fixed fields of its header mended,
// and with a schema of our one table put in place of a damaged first page.
SalvagedRows SalvageSettings(const std::string& path);

// "file:" URI of a path with a query such as "mode=ro".
std::string FileUri(const std::string& path, const char* query);

}  // namespace engine
