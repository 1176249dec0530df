#pragma once
// The persistent key-value store of the player's profile: integers, floats and texts with
// defaults. A key holds one value; setting it with another type replaces it. A key never
// written reads as the default given.
#include <memory>
#include <string>

namespace rc {

class KeyValueStore {
 public:
  virtual ~KeyValueStore() = default;
  virtual int GetInt(const std::string& key, int defaultValue = 0) const = 0;
  virtual float GetFloat(const std::string& key, float defaultValue = 0.f) const = 0;
  virtual std::string GetString(const std::string& key, const std::string& defaultValue = "") const = 0;
  /// Each set is committed at once.
  virtual void SetInt(const std::string& key, int value) = 0;
  virtual void SetFloat(const std::string& key, float value) = 0;
  virtual void SetString(const std::string& key, const std::string& value) = 0;
  virtual bool HasKey(const std::string& key) const = 0;
  virtual void DeleteKey(const std::string& key) = 0;
  virtual void DeleteAll() = 0;
  /// Flushes to disk (a checkpoint for SQLite; nothing for memory).
  virtual void Save() = 0;
};

/// Values in memory only: tests and the simulator, never the player's save.
std::unique_ptr<KeyValueStore> CreateMemoryStore();

/// The SQLite store at `path` (created with its folder when missing). A file that cannot be
/// opened or read is moved aside to "<path>.broken-<time>" (never deleted), the problem is
/// logged, and a fresh store is started. Falls back to memory if even that fails.
std::unique_ptr<KeyValueStore> OpenSqliteStore(const std::string& path);

}  // namespace rc
