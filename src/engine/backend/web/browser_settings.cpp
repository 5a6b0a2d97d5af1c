#include <cstdlib>
#include <ctime>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/backend/web/web_front_end.h"
#include "engine/services/log.h"

// In js/browser_storage.js. Texts handed back were made with malloc and are freed here.
extern "C" {
int ttStorageRead(const char* key, char** value, char** error);
int ttStorageWrite(const char* key, const char* text, int length, char** error);
}

namespace engine::backend::web {
namespace {

using Json = nlohmann::json;

bool progressKept = true;

std::string Take(char* text) {
  std::string out = text ? text : "";
  std::free(text);
  return out;
}

bool IsInt(const Json& v) {
  if (!v.is_number_integer()) return false;
  return !v.is_number_unsigned() ||
         v.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
}

// All settings as one JSON object under one storage key: integers as JSON integers, texts as
// JSON strings, as the desktop's SQLite table keeps them. Every write stores the whole object
// with one setItem, which the browser does completely or not at all; a batch stores once, at
// its end. Values of other kinds that someone put there are kept as they are and read as
// missing, as the desktop reads a value of the wrong kind.
class BrowserSettings final : public SettingsStore {
 public:
  BrowserSettings(std::string storageKey, Json values, Log& log)
      : key_(std::move(storageKey)), where_(BrowserStorageName(key_)), values_(std::move(values)),
        log_(log) {}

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

 private:
  bool Changed(const std::string& what) {
    if (batchDepth_ > 0) {
      dirty_ = true;
      return true;
    }
    return Store(what);
  }

  // The game plays on with what it has in memory whatever happens here; a refused write is
  // logged and the grown-up is told that progress is no longer kept.
  bool Store(const std::string& what) {
    dirty_ = false;
    const std::string text = values_.dump(-1, ' ', false, Json::error_handler_t::replace);
    char* error = nullptr;
    if (ttStorageWrite(key_.c_str(), text.data(), static_cast<int>(text.size()), &error) != 0) {
      return true;
    }
    log_.Error("settings: " + what + " in " + where_ + ": " + Take(error));
    progressKept = false;
    return false;
  }

  std::string key_;
  std::string where_;
  Json values_;
  Log& log_;
  int batchDepth_ = 0;
  bool dirty_ = false;
};

std::unique_ptr<SettingsStore> FallBackToMemory(const std::string& where, const std::string& why,
                                                Log& log) {
  log.Error("settings: cannot use the save file " + where + " (" + why +
            "); progress is kept in memory only for this session");
  progressKept = false;
  return MakeMemorySettings();
}

}  // namespace

std::string BrowserStorageName(const std::string& storageKey) {
  return "browser storage \"" + storageKey + "\"";
}

std::unique_ptr<SettingsStore> OpenBrowserSettings(const std::string& storageKey, Log& log) {
  progressKept = true;
  const std::string where = BrowserStorageName(storageKey);
  char* stored = nullptr;
  char* error = nullptr;
  const int found = ttStorageRead(storageKey.c_str(), &stored, &error);
  if (found == 0) return FallBackToMemory(where, Take(error), log);
  if (found == 1) return std::make_unique<BrowserSettings>(storageKey, Json::object(), log);

  const std::string text = Take(stored);
  Json values = Json::parse(text, nullptr, false);
  if (values.is_object()) return std::make_unique<BrowserSettings>(storageKey, values, log);

  // Not ours to read: kept aside under another key, as the desktop moves a bad file aside,
  // and a fresh store starts.
  const std::string why = values.is_discarded() ? "not JSON" : "not a JSON object";
  const std::string aside =
      storageKey + ".corrupt-" + std::to_string(static_cast<long long>(std::time(nullptr)));
  if (ttStorageWrite(aside.c_str(), text.data(), static_cast<int>(text.size()), &error) == 0) {
    return FallBackToMemory(where, why + "; could not move it aside: " + Take(error), log);
  }
  log.Error("settings: " + where + " is not a readable settings database (" + why +
            "); moved it to " + BrowserStorageName(aside) + " and started a fresh one");
  auto store = std::make_unique<BrowserSettings>(storageKey, Json::object(), log);
  // The damaged text is replaced at once, so that the next start does not find it again.
  if (ttStorageWrite(storageKey.c_str(), "{}", 2, &error) == 0)
    return FallBackToMemory(where, Take(error), log);
  return store;
}

bool BrowserProgressKept() {
  return progressKept;
}

}  // namespace engine::backend::web
