#pragma once
// The social platform's app-event service of the desktop game: it is ready after one trip
// through the task queue (as a real platform answers later), and its events go to the process's
// AnalyticsLog and, when a sink is given, to events.jsonl as service "social".
#include <memory>

#include "game/services/EventSink.h"
#include "game/services/ISocialPlatformService.h"

class LocalSocialPlatformService : public ISocialPlatformService {
 public:
  /// The app activation event's name.
  static constexpr const char* kActivateApp = "ACTIVATE_APP";

  explicit LocalSocialPlatformService(std::shared_ptr<EventSink> sink = nullptr);
  void Initialize(std::function<void()> onInitialized) override;
  bool IsInitialized() const override { return *initialized_; }
  void ActivateApp() override;
  void LogAppEvent(const std::string& name) override;

 private:
  std::shared_ptr<EventSink> sink_;
  std::shared_ptr<bool> initialized_ = std::make_shared<bool>(false);
};
