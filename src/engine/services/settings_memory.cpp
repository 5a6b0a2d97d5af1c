#include <map>
#include <variant>

#include "engine/services/settings_store.h"

namespace engine {
namespace {

class MemorySettings final : public SettingsStore {
 public:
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

 private:
  std::map<std::string, std::variant<std::int64_t, std::string>> values_;
};

}  // namespace

std::unique_ptr<SettingsStore> MakeMemorySettings() {
  return std::make_unique<MemorySettings>();
}

}  // namespace engine
