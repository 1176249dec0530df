/*
 * Keeps the key-value store in a map that lives only as long as the object. The setters overwrite
 * whatever a key held, type included, and the typed getters share Read.
 */
#include <map>
#include <variant>

#include "engine/storage/KeyValueStore.h"

namespace rc {

namespace {
class MemoryStore final : public KeyValueStore {
  using Value = std::variant<int, float, std::string>;

 public:
  int GetInt(const std::string& key, int d) const override { return Read<int>(key, d); }
  float GetFloat(const std::string& key, float d) const override { return Read<float>(key, d); }
  std::string GetString(const std::string& key, const std::string& d) const override { return Read<std::string>(key, d); }
  void SetInt(const std::string& key, int v) override { values_[key] = v; }
  void SetFloat(const std::string& key, float v) override { values_[key] = v; }
  void SetString(const std::string& key, const std::string& v) override { values_[key] = v; }
  // Ignores the type, so this can be true while a getter of another type still returns its
  // default.
  bool HasKey(const std::string& key) const override { return values_.count(key) > 0; }
  void DeleteKey(const std::string& key) override { values_.erase(key); }
  void DeleteAll() override { values_.clear(); }
  void Save() override {}

 private:
  template <class T> T Read(const std::string& key, const T& d) const {
    auto it = values_.find(key);
    if (it == values_.end()) return d;
    // get_if gives null on a type mismatch instead of throwing, and nothing is converted: after
    // SetInt("a", 3), GetFloat("a", 1.f) returns 1.
    if (auto* p = std::get_if<T>(&it->second)) return *p;
    return d;  // stored with another type: reads as the default, as the platform store does
  }
  std::map<std::string, Value> values_;
};
}  // namespace

std::unique_ptr<KeyValueStore> CreateMemoryStore() { return std::make_unique<MemoryStore>(); }

}  // namespace rc
