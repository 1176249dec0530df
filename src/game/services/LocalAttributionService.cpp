/*
 * Copies the text parameters into a JSON object, `{}` rather than null when there are none, for
 * the log and any sink.
 */
#include "game/services/LocalAttributionService.h"

#include "game/services/AnalyticsLog.h"

void LocalAttributionService::TrackEvent(const std::string& name, const std::map<std::string, std::string>& parameters) {
  nlohmann::json params = nlohmann::json::object();
  for (const auto& [k, v] : parameters) params[k] = v;
  AnalyticsLog::Log("attribution", name, params);
  if (sink_) sink_->Record("attribution", name, params);
}
