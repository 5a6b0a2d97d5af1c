#include "engine/services/settings_salvage.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>

namespace engine {
namespace fs = std::filesystem;

namespace {

constexpr char kMagic[] = "SQLite format 3";  // with its terminating zero: 16 bytes
constexpr std::size_t kHeaderBytes = 100;
// A save is a few pages; anything far bigger is not worth holding in memory to read.
constexpr std::uintmax_t kMaxSalvageBytes = 64u << 20;
// Row ids past the last one read that are tried one by one when a page of the table is
// damaged: the game's keys are written once each and keep their row, so they sit low.
constexpr sqlite3_int64 kRowsProbedPast = 512;

unsigned Big16(const std::string& b, std::size_t at) {
  return static_cast<unsigned>(static_cast<unsigned char>(b[at])) << 8 |
         static_cast<unsigned char>(b[at + 1]);
}
std::uint32_t Big32(const std::string& b, std::size_t at) {
  return static_cast<std::uint32_t>(Big16(b, at)) << 16 | Big16(b, at + 2);
}
void PutBig32(std::string& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<char>(v >> (24 - 8 * i));
}

// The page size the header gives, or 0 when it gives none SQLite accepts.
unsigned PageSize(const std::string& header) {
  unsigned size = Big16(header, 16);
  if (size == 1) return 65536;
  if (size < 512 || size > 32768 || (size & (size - 1)) != 0) return 0;
  return size;
}

std::string ReadBytes(const std::string& path, std::uintmax_t limit) {
  std::ifstream in(path, std::ios::binary);
  std::string bytes;
  if (!in) return bytes;
  std::error_code ec;
  const std::uintmax_t size = fs::file_size(path, ec);
  if (ec || size > limit) return bytes;
  bytes.resize(static_cast<std::size_t>(size));
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  return bytes;
}

std::string ColumnText(sqlite3_stmt* s, int col) {
  const unsigned char* text = sqlite3_column_text(s, col);
  if (text == nullptr) return {};
  return std::string(reinterpret_cast<const char*>(text),
                     static_cast<std::size_t>(sqlite3_column_bytes(s, col)));
}

// Every row of the settings table `db` lets us reach. A scan that stops at a damaged page goes
// on row by row; keys the index still names but whose rows cannot be read are listed as lost.
SalvagedRows ReadRows(sqlite3* db) {
  SalvagedRows out;
  sqlite3_stmt* s = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT rowid, key, value FROM settings", -1, &s, nullptr) !=
      SQLITE_OK) {
    sqlite3_finalize(s);
    return out;
  }
  sqlite3_int64 lastRow = 0;
  int rc;
  while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
    lastRow = std::max(lastRow, sqlite3_column_int64(s, 0));
    out.Add(ColumnText(s, 1), sqlite3_value_dup(sqlite3_column_value(s, 2)));
  }
  sqlite3_finalize(s);
  out.complete = rc == SQLITE_DONE;
  if (!out.complete && sqlite3_prepare_v2(db, "SELECT key, value FROM settings WHERE rowid = ?1",
                                          -1, &s, nullptr) == SQLITE_OK) {
    for (sqlite3_int64 row = 1; row <= lastRow + kRowsProbedPast; ++row) {
      sqlite3_bind_int64(s, 1, row);
      if (sqlite3_step(s) == SQLITE_ROW)
        out.Add(ColumnText(s, 0), sqlite3_value_dup(sqlite3_column_value(s, 1)));
      sqlite3_reset(s);
    }
    sqlite3_finalize(s);
  }
  // The primary key's index holds every key on pages of its own.
  if (sqlite3_prepare_v2(db, "SELECT key FROM settings INDEXED BY sqlite_autoindex_settings_1", -1,
                         &s, nullptr) == SQLITE_OK) {
    std::set<std::string> named;
    while (sqlite3_step(s) == SQLITE_ROW) named.insert(ColumnText(s, 0));
    for (const std::string& key : named)
      if (!out.Has(key)) out.lost.push_back(key);
  }
  sqlite3_finalize(s);
  return out;
}

// Reads the rows of a database held in `image` (which must outlive nothing past the call).
SalvagedRows ReadImage(std::string image) {
  SalvagedRows out;
  sqlite3* db = nullptr;
  if (sqlite3_open(":memory:", &db) == SQLITE_OK &&
      sqlite3_deserialize(db, "main", reinterpret_cast<unsigned char*>(image.data()),
                          static_cast<sqlite3_int64>(image.size()),
                          static_cast<sqlite3_int64>(image.size()),
                          SQLITE_DESERIALIZE_READONLY) == SQLITE_OK)
    out = ReadRows(db);
  sqlite3_close(db);
  return out;
}

// The fixed fields of a header set back to what every file of ours has: the magic, no WAL
// (a copy in memory has none), the payload fractions, a known schema format and encoding.
void MendHeader(std::string& image, unsigned pageSize) {
  std::memcpy(image.data(), kMagic, sizeof kMagic);
  image[16] = static_cast<char>(pageSize == 65536 ? 0 : pageSize >> 8);
  image[17] = static_cast<char>(pageSize == 65536 ? 1 : pageSize & 0xFF);
  image[18] = image[19] = 1;
  image[21] = 64;
  image[22] = 32;
  image[23] = 32;
  if (std::uint32_t format = Big32(image, 44); format < 1 || format > 4) PutBig32(image, 44, 4);
  if (std::uint32_t encoding = Big32(image, 56); encoding < 1 || encoding > 3)
    PutBig32(image, 56, 1);
  // The size in the header counts only while its counter matches: the file's length rules.
  PutBig32(image, 92, Big32(image, 24) + 1);
}

// A first page holding only the schema of a fresh file of ours, for `pageSize`: the settings
// table's b-tree on page 2 and its key index on page 3, as every save of ours has them.
std::string FreshFirstPage(unsigned pageSize) {
  std::string page;
  sqlite3* db = nullptr;
  if (sqlite3_open(":memory:", &db) == SQLITE_OK) {
    const std::string sql =
        "PRAGMA page_size=" + std::to_string(pageSize) +
        "; CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, value NOT NULL)";
    sqlite3_int64 size = 0;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK) {
      if (unsigned char* bytes = sqlite3_serialize(db, "main", &size, 0)) {
        if (size >= static_cast<sqlite3_int64>(pageSize))
          page.assign(reinterpret_cast<const char*>(bytes), pageSize);
        sqlite3_free(bytes);
      }
    }
  }
  sqlite3_close(db);
  return page;
}

}  // namespace

SalvagedRows& SalvagedRows::operator=(SalvagedRows&& other) noexcept {
  if (this != &other) {
    for (SalvagedRow& r : rows_) sqlite3_value_free(r.value);
    rows_ = std::move(other.rows_);
    other.rows_.clear();
    lost = std::move(other.lost);
    how = std::move(other.how);
    complete = other.complete;
  }
  return *this;
}

SalvagedRows::~SalvagedRows() {
  for (SalvagedRow& r : rows_) sqlite3_value_free(r.value);
}

void SalvagedRows::Add(std::string key, sqlite3_value* value) {
  if (value == nullptr) return;
  if (sqlite3_value_type(value) == SQLITE_NULL) {  // damage: the table holds no NULL
    sqlite3_value_free(value);
    return;
  }
  // A damaged tree can lead to a row twice; the first one read stands.
  if (Has(key)) {
    sqlite3_value_free(value);
    return;
  }
  rows_.push_back({std::move(key), value});
}

bool SalvagedRows::Has(const std::string& key) const {
  return std::any_of(rows_.begin(), rows_.end(),
                     [&](const SalvagedRow& r) { return r.key == key; });
}

std::string HeaderProblem(const std::string& path) {
  std::string header(kHeaderBytes, '\0');
  std::ifstream in(path, std::ios::binary);
  in.read(header.data(), static_cast<std::streamsize>(header.size()));
  header.resize(static_cast<std::size_t>(std::max<std::streamsize>(0, in.gcount())));
  if (header.empty()) return "";
  if (header.size() < kHeaderBytes) return "too short to be a database";
  if (header.compare(0, sizeof kMagic, kMagic, sizeof kMagic) != 0) return "not a database";
  if (PageSize(header) == 0) return "its page size is damaged";
  for (int at : {18, 19})
    if (header[at] != 1 && header[at] != 2) return "unsupported file format";
  if (header[21] != 64 || header[22] != 32 || header[23] != 32) return "its header is damaged";
  if (std::uint32_t format = Big32(header, 44); format > 4) return "unsupported file format";
  if (Big32(header, 56) > 3) return "its text encoding is damaged";
  return "";
}

std::string FileUri(const std::string& path, const char* query) {
  std::string uri = "file:";
  const std::string absolute = fs::absolute(path).string();
  for (unsigned char c : absolute) {
    if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
      uri += static_cast<char>(c);
    } else {
      static const char* kHex = "0123456789ABCDEF";
      uri += '%';
      uri += kHex[c >> 4];
      uri += kHex[c & 15];
    }
  }
  return uri + "?" + query;
}

SalvagedRows SalvageSettings(const std::string& path) {
  // As it is, with its WAL, when SQLite can still read it.
  SalvagedRows best;
  {
    // Its WAL may hold the last saves; without one, nothing is made beside the kept file.
    std::error_code ec;
    const bool wal = fs::file_size(path + "-wal", ec) > 0 && !ec;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(FileUri(path, wal ? "mode=ro" : "immutable=1").c_str(), &db,
                        SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK)
      best = ReadRows(db);
    sqlite3_close(db);
    best.how = "read as it is";
  }
  if (best.complete && best.lost.empty()) return best;

  const std::string bytes = ReadBytes(path, kMaxSalvageBytes);
  if (bytes.size() < 512) return best;
  std::vector<unsigned> sizes;
  if (unsigned size = PageSize(bytes)) sizes.push_back(size);
  for (unsigned size = 512; size <= 65536; size *= 2)
    if (sizes.empty() || size != sizes.front()) sizes.push_back(size);
  auto better = [&](SalvagedRows&& tried, const char* how) {
    if (tried.Rows().size() < best.Rows().size() ||
        (tried.Rows().size() == best.Rows().size() && !(tried.complete && !best.complete)))
      return;
    best = std::move(tried);
    best.how = how;
  };
  for (unsigned size : sizes) {
    if (bytes.size() < size) continue;
    std::string image = bytes;
    MendHeader(image, size);
    better(ReadImage(image), "read with its header mended");
    // The schema on the first page may be what is damaged: ours in its place.
    std::string first = FreshFirstPage(size);
    if (first.empty()) continue;
    image.replace(0, size, first);
    PutBig32(image, 28, static_cast<std::uint32_t>(image.size() / size));
    PutBig32(image, 92, Big32(image, 24));
    better(ReadImage(image), "read with its first page rebuilt");
    if (!best.Rows().empty() && size == sizes.front()) break;
  }
  return best;
}

}  // namespace engine
