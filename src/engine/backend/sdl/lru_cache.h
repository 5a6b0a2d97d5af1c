#pragma once
// A bounded least-recently-used cache. Rendered text and emoji stay in it so that a screen
// that does not change costs no font rendering. What no frame has used for a while goes (a
// screen keeps what it shows, a long session does not pile up every price it ever showed);
// the bounds cap what even one busy screen may hold.
#include <cstddef>
#include <cstdint>
#include <list>
#include <string>
#include <unordered_map>
#include <utility>

namespace engine::backend::sdl {

template <typename Value>
class LruCache {
 public:
  // Evicts the oldest entries once either bound is passed. cost is what the caller says an
  // entry weighs (bytes of texture, say).
  LruCache(std::size_t maxEntries, std::size_t maxCost)
      : maxEntries_(maxEntries), maxCost_(maxCost) {}

  // The cached value, now the most recently used; nullptr when absent.
  Value* Find(const std::string& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return nullptr;
    entries_.splice(entries_.begin(), entries_, it->second);
    it->second->lastUse = frame_;
    return &it->second->value;
  }

  Value& Insert(const std::string& key, Value value, std::size_t cost) {
    Erase(key);
    entries_.push_front(Entry{key, std::move(value), cost, frame_});
    index_[key] = entries_.begin();
    cost_ += cost;
    // The newest entry always stays, even when it alone is over the bound.
    while (entries_.size() > 1 && (entries_.size() > maxEntries_ || cost_ > maxCost_)) {
      cost_ -= entries_.back().cost;
      index_.erase(entries_.back().key);
      entries_.pop_back();
    }
    return entries_.front().value;
  }

  void Erase(const std::string& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return;
    cost_ -= it->second->cost;
    entries_.erase(it->second);
    index_.erase(it);
  }

  // Counts one frame, then drops every entry that no frame of the last `frames` used.
  void EndFrame(std::uint64_t frames) {
    ++frame_;
    while (!entries_.empty() && entries_.back().lastUse + frames < frame_) {
      cost_ -= entries_.back().cost;
      index_.erase(entries_.back().key);
      entries_.pop_back();
    }
  }

  void Clear() {
    entries_.clear();
    index_.clear();
    cost_ = 0;
  }

  std::size_t Size() const { return entries_.size(); }
  std::size_t Cost() const { return cost_; }

 private:
  struct Entry {
    std::string key;
    Value value;
    std::size_t cost;
    std::uint64_t lastUse;  // the frame it was last found or put in
  };
  std::size_t maxEntries_;
  std::size_t maxCost_;
  std::size_t cost_ = 0;
  std::uint64_t frame_ = 0;
  std::list<Entry> entries_;
  std::unordered_map<std::string, typename std::list<Entry>::iterator> index_;
};

}  // namespace engine::backend::sdl
