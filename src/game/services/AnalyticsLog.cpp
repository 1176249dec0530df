/*
 * Keeps logged events in memory for lookups and echoes them to the debug log. Contains and Count
 * scan only what is still kept, so events trimmed by Log no longer count.
 */
#include "game/services/AnalyticsLog.h"

#include <algorithm>

#include "engine/core/Log.h"

void AnalyticsLog::Log(const std::string& service, const std::string& name, const nlohmann::json& params) {
  // Long sessions must not grow without bound: keep the newest events.
  if (events_.size() >= 4096) events_.erase(events_.begin(), events_.begin() + 1024);
  // Reaching 4096 leaves 3072 before this push, so the next trim is 1024 events away.
  events_.push_back({service, name, params});
  // The level is tested first so that dump() builds its text only when it will be written.
  if (spdlog::should_log(spdlog::level::debug)) spdlog::debug("{} {} {}", service, name, params.dump());
}

bool AnalyticsLog::Contains(const std::string& name) {
  return std::any_of(events_.begin(), events_.end(), [&](const AnalyticsEvent& e) { return e.name == name; });
}

int AnalyticsLog::Count(const std::string& service, const std::string& name) {
  return int(std::count_if(events_.begin(), events_.end(),
                           [&](const AnalyticsEvent& e) { return e.service == service && e.name == name; }));
}
