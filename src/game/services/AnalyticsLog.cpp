#include "game/services/AnalyticsLog.h"

#include <algorithm>

#include "engine/core/Log.h"

void AnalyticsLog::Log(const std::string& name, std::optional<int> gameLevel) {
  // Long sessions must not grow without bound: keep the newest events.
  if (events_.size() >= 4096) events_.erase(events_.begin(), events_.begin() + 1024);
  events_.push_back({name, gameLevel});
  if (gameLevel) spdlog::debug("analytics {} game_level={}", name, *gameLevel);
  else spdlog::debug("analytics {}", name);
}

bool AnalyticsLog::Contains(const std::string& name) {
  return std::any_of(events_.begin(), events_.end(), [&](const AnalyticsEvent& e) { return e.name == name; });
}
