#include <cstdlib>
#include <ctime>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/backend/web/web_front_end.h"
#include "engine/services/log.h"

// In js/browser_storage.js. Texts handed back were made with malloc and are freed here.
extern "C" {
int ttStorageRead(const char* key, char** value, char** error, char** note);
int ttStorageWrite(const char* key, const char* text, int length, char** error);
char* ttStorageFailure();
}

namespace engine::backend::web {
namespace {

using Json = nlohmann::json;

constexpr int kStored = 1;
constexpr int kWritable = 2;

std::string Take(char* text) {
  std::string out = text ? text : "";
  std::free(text);
  return out;
}

bool IsInt(const Json& v) {
  if (!v.is_number_integer()) return false;
  return !v.is_number_unsigned() ||
         v.get<std::uint64_t>() <=
             static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
}

// All settings as one JSON object under one storage key: integers as JSON integers, texts as
// JSON strings, as the desktop's SQLite table keeps them. Every write stores the whole object
// with one setItem, which the browser does completely or not at all; a batch stores once, at
// its end. Values of other kinds that someone put there are kept as they are and read as
// missing, as the desktop reads a value of the wrong kind. A storage that takes no writes
// leaves the store playing from memory, from what was stored.
class BrowserSettings final : public SettingsStore {
 public:
  BrowserSettings(std::string storageKey, Json values, Log& log, std::string unwritable = "")
      : key_(std::move(storageKey)),
        where_(BrowserStorageName(key_)),
        values_(std::move(values)),
        log_(log),
        unwritable_(std::move(unwritable)) {}

  bool HasKey(const std::string& key) override { return values_.contains(key); }

  std::optional<std::int64_t> FindInt(const std::string& key) override {
    auto it = values_.find(key);
    if (it == values_.end() || !IsInt(*it)) return std::nullopt;
    return it->get<std::int64_t>();
  }

  std::optional<std::string> FindString(const std::string& key) override {
    auto it = values_.find(key);
    if (it == values_.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
  }

  bool SetInt(const std::string& key, std::int64_t value) override {
    values_[key] = value;
    return Changed("could not store \"" + key + "\"");
  }

  bool SetString(const std::string& key, const std::string& value) override {
    values_[key] = value;
    return Changed("could not store \"" + key + "\"");
  }

  void DeleteKey(const std::string& key) override {
    values_.erase(key);
    Changed("could not delete \"" + key + "\"");
  }

  void BeginBatch() override { ++batchDepth_; }

  void CommitBatch() override {
    if (batchDepth_ == 0 || --batchDepth_ > 0) return;
    if (dirty_) Store("could not complete a save");
  }

  bool ProgressKept() const override {
    Follow();
    return unwritable_.empty() && failure_.empty();
  }

  std::string NotKeptReason() const override {
    Follow();
    if (!unwritable_.empty())
      return "Progress is not being kept: the " + where_ + " cannot be written (" + unwritable_ +
             "). The game plays on from it.";
    if (!failure_.empty())
      return "The last save could not be written to " + where_ + " (" + failure_ +
             "). The game tries again at the next save.";
    return "";
  }

 private:
  bool Changed(const std::string& what) {
    if (!unwritable_.empty()) return true;
    if (batchDepth_ > 0) {
      dirty_ = true;
      return true;
    }
    return Store(what);
  }

  // The game plays on with what it has in memory whatever happens here; a refused write is
  // logged, the grown-up is told, and the next save writes everything again.
  bool Store(const std::string& what) {
    dirty_ = false;
    Follow();
    const std::string text = values_.dump(-1, ' ', false, Json::error_handler_t::replace);
    char* error = nullptr;
    if (ttStorageWrite(key_.c_str(), text.data(), static_cast<int>(text.size()), &error) != 0) {
      if (!late_) failure_.clear();
      return true;
    }
    failure_ = Take(error);
    late_ = false;
    log_.Error("settings: " + what + " in " + where_ + ": " + failure_);
    return false;
  }

  // A write taken now is on disk only when the browser says so, later: a refusal then is
  // logged once and shown as any refused save is, until a later write lands.
  void Follow() const {
    char* late = ttStorageFailure();
    if (late == nullptr) {
      if (late_) failure_.clear();
      late_ = false;
      return;
    }
    std::string why = Take(late);
    if (late_ && why == failure_) return;
    failure_ = why;
    late_ = true;
    log_.Error("settings: a save did not reach " + where_ + ": " + failure_);
  }

  std::string key_;
  std::string where_;
  Json values_;
  Log& log_;
  std::string unwritable_;       // why the storage takes no writes; empty when it does
  mutable std::string failure_;  // why the last save failed; empty when it landed
  mutable bool late_ = false;    // failure_ came from the browser after the write was taken
  int batchDepth_ = 0;
  bool dirty_ = false;
};

}  // namespace

std::string BrowserStorageName(const std::string& storageKey) {
  return "browser storage \"" + storageKey + "\"";
}

std::unique_ptr<SettingsStore> OpenBrowserSettings(const std::string& storageKey, Log& log) {
  const std::string where = BrowserStorageName(storageKey);
  char* stored = nullptr;
  char* error = nullptr;
  char* note = nullptr;
  const int found = ttStorageRead(storageKey.c_str(), &stored, &error, &note);
  if (note != nullptr) log.Info(Take(note));
  const std::string text = (found & kStored) ? Take(stored) : "";
  Json values = (found & kStored) ? Json::parse(text, nullptr, false) : Json::object();
  const std::string why = values.is_discarded() ? "not JSON" : "not a JSON object";
  const bool readable = values.is_object();

  if (!(found & kWritable)) {
    const std::string refused = Take(error);
    log.Error("settings: cannot use the save file " + where + " (" + refused +
              "); progress is kept in memory only for this session");
    if (!readable) values = Json::object();
    if (!values.empty())
      log.Info("settings: playing on from the " + std::to_string(values.size()) + " values of " +
               where);
    return std::make_unique<BrowserSettings>(storageKey, values, log, refused);
  }
  if (readable) return std::make_unique<BrowserSettings>(storageKey, values, log);

  // Not ours to read: kept aside under another key, as the desktop moves a bad file aside,
  // and a fresh store starts in its place at once, so that the next start does not find it.
  const std::string aside =
      storageKey + ".corrupt-" + std::to_string(static_cast<long long>(std::time(nullptr)));
  if (ttStorageWrite(aside.c_str(), text.data(), static_cast<int>(text.size()), &error) == 0 ||
      ttStorageWrite(storageKey.c_str(), "{}", 2, &error) == 0) {
    const std::string refused = why + "; could not move it aside: " + Take(error);
    log.Error("settings: cannot use the save file " + where + " (" + refused +
              "); progress is kept in memory only for this session");
    return std::make_unique<BrowserSettings>(storageKey, Json::object(), log, refused);
  }
  log.Error("settings: " + where + " is not a readable settings database (" + why +
            "); moved it to " + BrowserStorageName(aside) + " and started a fresh one");
  return std::make_unique<BrowserSettings>(storageKey, Json::object(), log);
}

}  // namespace engine::backend::web
