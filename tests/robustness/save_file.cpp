#include "save_file.h"

#include <sqlite3.h>

#include <filesystem>
#include <numeric>
#include <system_error>

namespace robustness {

namespace fs = std::filesystem;

namespace {

int Base64Value(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

bool DecodeBase64(const std::string& text, std::vector<unsigned char>& out) {
  if (text.size() % 4 != 0) return false;
  out.clear();
  for (std::size_t i = 0; i < text.size(); i += 4) {
    int pad = 0;
    unsigned n = 0;
    for (std::size_t j = 0; j < 4; ++j) {
      char c = text[i + j];
      int v = 0;
      if (c == '=' && i + 4 == text.size() && j >= 2) {
        ++pad;
      } else if (pad > 0 || (v = Base64Value(c)) < 0) {
        return false;
      }
      n = (n << 6) | static_cast<unsigned>(v);
    }
    out.push_back(static_cast<unsigned char>(n >> 16));
    if (pad < 2) out.push_back(static_cast<unsigned char>(n >> 8));
    if (pad < 1) out.push_back(static_cast<unsigned char>(n));
  }
  return true;
}

// Copies the database and its WAL; the shared-memory index is rebuilt from the WAL on open.
bool CopyForReading(const std::string& path, const std::string& copy, std::string& error) {
  std::error_code ec;
  fs::create_directories(fs::path(copy).parent_path(), ec);
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) fs::remove(copy + suffix, ec);
  fs::copy_file(path, copy, ec);
  if (ec) {
    error = "cannot copy " + path + ": " + ec.message();
    return false;
  }
  if (fs::exists(path + "-wal", ec)) {
    fs::copy_file(path + "-wal", copy + "-wal", ec);
    if (ec) {
      error = "cannot copy " + path + "-wal: " + ec.message();
      return false;
    }
  }
  return true;
}

std::string QuickCheck(sqlite3* db) {
  sqlite3_stmt* s = nullptr;
  if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &s, nullptr) != SQLITE_OK)
    return std::string("quick_check cannot run: ") + sqlite3_errmsg(db);
  std::string result;
  int rc = sqlite3_step(s);
  if (rc == SQLITE_ROW) {
    const unsigned char* text = sqlite3_column_text(s, 0);
    result = text ? reinterpret_cast<const char*>(text) : "";
  } else {
    result = std::string("quick_check failed: ") + sqlite3_errmsg(db);
  }
  sqlite3_finalize(s);
  return result == "ok" ? "" : "quick_check: " + result;
}

// Reads every row of the settings table into `read`; the progress keys only are kept.
std::string ReadRows(sqlite3* db, SaveRead& read) {
  sqlite3_stmt* s = nullptr;
  // A game killed while it made a new file may leave it without the table: nothing saved.
  if (sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_schema WHERE name = 'settings'", -1, &s,
                         nullptr) != SQLITE_OK)
    return std::string("cannot read the schema: ") + sqlite3_errmsg(db);
  bool hasTable = sqlite3_step(s) == SQLITE_ROW;
  sqlite3_finalize(s);
  if (!hasTable) return "";
  if (sqlite3_prepare_v2(db, "SELECT key, value FROM settings", -1, &s, nullptr) != SQLITE_OK)
    return std::string("cannot read the settings table: ") + sqlite3_errmsg(db);
  std::string error;
  int rc;
  while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
    const unsigned char* keyText = sqlite3_column_text(s, 0);
    std::string key = keyText ? reinterpret_cast<const char*>(keyText) : "";
    int type = sqlite3_column_type(s, 1);
    if (key == kStarsKey) {
      if (type != SQLITE_TEXT) {
        error = std::string(kStarsKey) + " is not a text";
        continue;
      }
      const unsigned char* text = sqlite3_column_text(s, 1);
      read.values[key] = std::string(reinterpret_cast<const char*>(text),
                                     static_cast<std::size_t>(sqlite3_column_bytes(s, 1)));
      continue;
    }
    for (const IntKey& k : kIntKeys) {
      if (key != k.name) continue;
      if (type != SQLITE_INTEGER) {
        error = key + " is not an integer";
        break;
      }
      read.values[key] = sqlite3_column_int64(s, 1);
    }
  }
  if (rc != SQLITE_DONE && error.empty())
    error = std::string("reading the settings table failed: ") + sqlite3_errmsg(db);
  sqlite3_finalize(s);
  return error;
}

}  // namespace

bool DecodeStars(const std::string& text, std::vector<int>& out) {
  std::vector<unsigned char> bytes;
  if (!DecodeBase64(text, bytes) || bytes.size() != 1 + 4 * kLevelRows || bytes[0] != 1)
    return false;
  out.assign(kLevelRows, 0);
  for (int i = 0; i < kLevelRows; ++i) {
    std::uint32_t u = 0;
    for (int b = 0; b < 4; ++b) u |= std::uint32_t{bytes[1 + 4 * i + b]} << (8 * b);
    out[i] = static_cast<int>(static_cast<std::int32_t>(u));
  }
  return true;
}

SaveRead ReadSave(const std::string& path, const std::string& scratchDir) {
  SaveRead read;
  std::error_code ec;
  read.exists = fs::exists(path, ec);
  if (!read.exists) return read;
  const std::string copy = (fs::path(scratchDir) / "read-copy.db").string();
  if (!CopyForReading(path, copy, read.error)) return read;

  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(copy.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
  if (rc != SQLITE_OK) {
    read.error = std::string("cannot open: ") + sqlite3_errstr(rc);
  } else {
    read.error = QuickCheck(db);
    if (read.error.empty()) read.error = ReadRows(db, read);
  }
  sqlite3_close(db);
  if (read.values.contains(kStarsKey) &&
      !DecodeStars(read.values[kStarsKey].get<std::string>(), read.stars))
    read.stars.clear();
  return read;
}

std::string CheckWholeSave(const SaveRead& read) {
  if (!read.exists) return "there is no save file";
  if (!read.error.empty()) return read.error;
  for (const IntKey& k : kIntKeys)
    if (!read.values.contains(k.name)) return std::string(k.name) + " is missing";
  if (!read.values.contains(kStarsKey)) return std::string(kStarsKey) + " is missing";
  if (read.stars.size() != static_cast<std::size_t>(kLevelRows))
    return std::string(kStarsKey) + " is not 1 + 120 int32 in Base64";
  for (int row = 0; row < kLevelRows; ++row)
    if (read.stars[row] < 0 || read.stars[row] > 3)
      return "level " + std::to_string(row + 1) + " has " + std::to_string(read.stars[row]) +
             " stars";
  int sum = std::accumulate(read.stars.begin(), read.stars.end(), 0);
  if (read.values["TotalStars"] != sum)
    return "TotalStars is " + read.values["TotalStars"].dump() + " but the stars add up to " +
           std::to_string(sum);
  return "";
}

std::string CheckNoSaveYet(const SaveRead& read) {
  if (!read.exists) return "";
  if (!read.error.empty()) return read.error;
  if (read.values.contains(kStarsKey)) return std::string(kStarsKey) + " is saved already";
  for (const IntKey& k : kIntKeys)
    if (read.values.contains(k.name) && read.values[k.name] != k.firstStart)
      return std::string(k.name) + " is " + read.values[k.name].dump() + ", not its first-start " +
             std::to_string(k.firstStart);
  return "";
}

}  // namespace robustness
