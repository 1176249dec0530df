#pragma once
// What the game asks of a remote configuration service: defaults registered once, a fetch and
// an activation that finish later on the main thread, and reads that fall back to the registered
// default when nothing was fetched.
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "game/services/ConfigValue.h"

class IRemoteConfigService {
 public:
  virtual ~IRemoteConfigService() = default;

  /// Registers the value each key reads as while no fetched value is active.
  virtual void SetDefaults(const std::map<std::string, nlohmann::json>& defaults) = 0;
  /// Asks for the current values (a cache older than `cacheExpirySeconds` is not used; 0 always
  /// asks). `done(ok)` runs once on the main thread, through the task queue.
  virtual void FetchAsync(int64_t cacheExpirySeconds, std::function<void(bool ok)> done) = 0;
  /// Makes the last fetched values the ones reads see. `done(changed)` runs once on the main
  /// thread, through the task queue.
  virtual void ActivateAsync(std::function<void(bool changed)> done) = 0;
  /// The active value of `key`, else its registered default, else an empty static value.
  virtual ConfigValue GetValue(const std::string& key) const = 0;
};
