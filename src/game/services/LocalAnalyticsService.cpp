/*
 * Each event goes to the process log first and then, if a sink was given, to the sink under the
 * same service name and with the same parameters.
 */
#include "game/services/LocalAnalyticsService.h"

#include "game/services/AnalyticsLog.h"

void LocalAnalyticsService::LogEvent(const std::string& name) {
  AnalyticsLog::Log("analytics", name);
  if (sink_) sink_->Record("analytics", name);
}

void LocalAnalyticsService::LogEvent(const std::string& name, const std::string& parameter, int value) {
  nlohmann::json params = {{parameter, value}};
  AnalyticsLog::Log("analytics", name, params);
  if (sink_) sink_->Record("analytics", name, params);
}
