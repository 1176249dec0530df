#pragma once
// A bounded cache keyed by a 64-bit hash: finding an entry marks it recently used, and the
// least recently used entries go first when the owner trims it. Values own their resources
// (textures, fonts) and free them when erased. A lookup allocates nothing; an insert does.
#include <cstdint>
#include <list>
#include <unordered_map>
#include <utility>

namespace rc {

template <class Value>
class LruCache {
 public:
  /// The value under `hash`, or nullptr. Callers compare the full key stored in the value,
  /// since two keys may share a hash.
  Value* Find(uint64_t hash) {
    auto it = index_.find(hash);
    if (it == index_.end()) return nullptr;
    order_.splice(order_.begin(), order_, it->second);
    return &it->second->second;
  }
  /// Stores `value` under `hash` (replacing what was there) as the most recently used.
  Value& Insert(uint64_t hash, Value value) {
    Erase(hash);
    order_.emplace_front(hash, std::move(value));
    index_[hash] = order_.begin();
    return order_.front().second;
  }
  void Erase(uint64_t hash) {
    auto it = index_.find(hash);
    if (it == index_.end()) return;
    order_.erase(it->second);
    index_.erase(it);
  }
  /// The least recently used value (the one to drop first); nullptr when empty.
  Value* Oldest() { return order_.empty() ? nullptr : &order_.back().second; }
  void EraseOldest() {
    if (order_.empty()) return;
    index_.erase(order_.back().first);
    order_.pop_back();
  }
  size_t size() const { return order_.size(); }
  void Clear() { index_.clear(); order_.clear(); }

 private:
  std::list<std::pair<uint64_t, Value>> order_;  // most recent first
  std::unordered_map<uint64_t, typename std::list<std::pair<uint64_t, Value>>::iterator> index_;
};

}  // namespace rc
