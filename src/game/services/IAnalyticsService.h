#pragma once
// The analytics service as the game uses it: events by name, with or without one integer
// parameter. Fire and forget: the game never waits for it.
#include <string>

class IAnalyticsService {
 public:
  virtual ~IAnalyticsService() = default;
  virtual void LogEvent(const std::string& name) = 0;
  virtual void LogEvent(const std::string& name, const std::string& parameter, int value) = 0;
};
