/*
 * Wraps a settings store so that calls pass straight through while the values set during a batch
 * are also collected. When the outermost batch has been committed, Journal compares the collected
 * values with what the store now returns and appends them to the file only if they match.
 */
#include "app/save_journal.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

namespace app {

namespace {

class JournaledStore final : public engine::SettingsStore {
 public:
  JournaledStore(std::unique_ptr<engine::SettingsStore> store, std::string path)
      : store_(std::move(store)), path_(std::move(path)) {}

  bool HasKey(const std::string& key) override { return store_->HasKey(key); }
  std::optional<std::int64_t> FindInt(const std::string& key) override {
    return store_->FindInt(key);
  }
  std::optional<std::string> FindString(const std::string& key) override {
    return store_->FindString(key);
  }
  bool SetInt(const std::string& key, std::int64_t value) override {
    // Writes outside a batch are not recorded; within one, a later value for the same key replaces
    // the earlier.
    if (depth_ > 0) written_[key] = value;
    return store_->SetInt(key, value);
  }
  bool SetString(const std::string& key, const std::string& value) override {
    if (depth_ > 0) written_[key] = value;
    return store_->SetString(key, value);
  }
  void DeleteKey(const std::string& key) override { store_->DeleteKey(key); }
  void BeginBatch() override {
    // Only the outermost batch starts a new record, so nested batches add to the same one.
    if (depth_++ == 0) written_ = nlohmann::json::object();
    store_->BeginBatch();
  }
  void CommitBatch() override {
    store_->CommitBatch();
    // The store commits first, since Journal reads the values back. The depth test keeps an
    // unmatched commit from taking the count below zero.
    if (depth_ > 0 && --depth_ == 0) Journal();
  }
  bool ProgressKept() const override { return store_->ProgressKept(); }
  std::string NotKeptReason() const override { return store_->NotKeptReason(); }

 private:
  void Journal() {
    // The store answers from memory: only its own word says whether the save reached the file.
    if (!store_->ProgressKept()) return;
    nlohmann::json stored = nlohmann::json::object();
    for (const auto& [key, value] : written_.items()) {
      // The recorded type picks the matching lookup; a key the store lacks is left out of stored.
      if (value.is_string()) {
        if (auto text = store_->FindString(key)) stored[key] = *text;
      } else if (auto number = store_->FindInt(key)) {
        stored[key] = *number;
      }
    }
    // One difference drops the whole line: if 5 was written and the store returns 3, nothing is
    // appended. A batch without writes matches and appends {}.
    if (stored != written_) return;
    const std::string line = stored.dump() + "\n";
    // O_APPEND puts each line after those of earlier batches and runs.
    int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return;
    [[maybe_unused]] ssize_t n = ::write(fd, line.data(), line.size());
    ::close(fd);
  }

  std::unique_ptr<engine::SettingsStore> store_;
  std::string path_;
  int depth_ = 0;
  nlohmann::json written_ = nlohmann::json::object();
};

}  // namespace

std::unique_ptr<engine::SettingsStore> JournalSaves(std::unique_ptr<engine::SettingsStore> store) {
  const char* path = std::getenv("TINYTILL_SAVE_JOURNAL");
  // A null store is handed back unwrapped, because JournaledStore uses store_ unchecked.
  if (path == nullptr || *path == '\0' || !store) return store;
  return std::make_unique<JournaledStore>(std::move(store), path);
}

}  // namespace app
