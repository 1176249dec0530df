/*
 * Readiness is set by a queued task, while events are logged and recorded at once, whether or not
 * that task has run.
 */
#include "game/services/LocalSocialPlatformService.h"

#include "engine/tasks/MainThreadQueue.h"
#include "game/services/AnalyticsLog.h"

LocalSocialPlatformService::LocalSocialPlatformService(std::shared_ptr<EventSink> sink) : sink_(std::move(sink)) {
  rc::MainThreadQueue::Install();
}

void LocalSocialPlatformService::Initialize(std::function<void()> onInitialized) {
  // The task holds the flag weakly and does not capture `this`: if the service is destroyed first,
  // neither the flag nor the callback is touched.
  std::weak_ptr<bool> flag = initialized_;
  rc::MainThreadQueue::Post([flag, onInitialized = std::move(onInitialized)] {
    auto f = flag.lock();
    if (!f) return;  // the service went first
    *f = true;
    if (onInitialized) onInitialized();
  });
}

void LocalSocialPlatformService::ActivateApp() { LogAppEvent(kActivateApp); }

void LocalSocialPlatformService::LogAppEvent(const std::string& name) {
  AnalyticsLog::Log("social", name);
  if (sink_) sink_->Record("social", name);
}
