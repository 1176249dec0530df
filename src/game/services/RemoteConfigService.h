#pragma once
// The game's own remote configuration service. A fetch asks, in a background thread, the first
// source that answers: an HTTP(S) URL serving one JSON object of key to value, then a local
// JSON file of the same form (a designer's values without a server). Activated values are
// cached in the data folder, and a launch whose fetch fails reads the last activated ones;
// keys no source knows read as the registered defaults.
//
// A fetch that has not finished after the time-out fails, so a hung server can never keep the
// model's initial values (some of them 0) for the whole run.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "game/services/IRemoteConfigService.h"

class BackgroundWorker;
class HttpRequest;

struct RemoteConfigSources {
  std::string url;                  ///< http:// or https:// URL, or "" for none
  std::filesystem::path file;       ///< a local JSON file, or "" for none
  std::filesystem::path cacheFile;  ///< where activated values are kept, or "" for no cache
  double timeoutSeconds = 5.0;      ///< on ServiceClock
};

class RemoteConfigService : public IRemoteConfigService {
 public:
  /// Reads the cache (a broken one is ignored with a warning). Main thread.
  explicit RemoteConfigService(RemoteConfigSources sources);
  /// Cancels a fetch under way and waits for its thread.
  ~RemoteConfigService() override;

  void SetDefaults(const std::map<std::string, nlohmann::json>& defaults) override;
  void FetchAsync(int64_t cacheExpirySeconds, std::function<void(bool ok)> done) override;
  void ActivateAsync(std::function<void(bool changed)> done) override;
  ConfigValue GetValue(const std::string& key) const override;

  /// Ends a fetch that has run past its time-out (as a failure). Main thread, once a frame.
  void Tick(double now);
  bool IsFetching() const;
  const RemoteConfigSources& sources() const { return sources_; }

  /// A JSON object of key to value; nullopt (with the reason in `why`) for anything else.
  static std::optional<std::map<std::string, nlohmann::json>> ParseValues(const std::string& text, std::string& why);

 private:
  struct State;
  RemoteConfigSources sources_;
  std::shared_ptr<State> state_;
  std::unique_ptr<BackgroundWorker> worker_;  // last: joined before the rest goes
};
