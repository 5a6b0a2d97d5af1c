#include <utility>

#include "engine/services/settings_store.h"

namespace engine {
namespace {

class MemorySettings final : public SettingsStore {
 public:
  MemorySettings(SettingsValues values, std::string notKeptReason)
      : values_(std::move(values)), notKeptReason_(std::move(notKeptReason)) {}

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

  bool SetInt(const std::string& key, std::int64_t value) override {
    values_[key] = value;
    return true;
  }

  bool SetString(const std::string& key, const std::string& value) override {
    values_[key] = value;
    return true;
  }

  void DeleteKey(const std::string& key) override { values_.erase(key); }

  bool ProgressKept() const override { return notKeptReason_.empty(); }
  std::string NotKeptReason() const override { return notKeptReason_; }

 private:
  SettingsValues values_;
  std::string notKeptReason_;
};

}  // namespace

std::unique_ptr<SettingsStore> MakeMemorySettings(SettingsValues values,
                                                  std::string notKeptReason) {
  return std::make_unique<MemorySettings>(std::move(values), std::move(notKeptReason));
}

}  // namespace engine
