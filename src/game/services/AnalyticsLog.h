#pragma once
// The local stand-in for the analytics and attribution services: every event the game reports
// is kept in order (tests and the simulator read it) and written to the log at debug level.
#include <optional>
#include <string>
#include <vector>

struct AnalyticsEvent {
  std::string name;
  std::optional<int> gameLevel;  ///< the "game_level" parameter, when the event has one
};

class AnalyticsLog {
 public:
  static void Log(const std::string& name, std::optional<int> gameLevel = std::nullopt);
  static const std::vector<AnalyticsEvent>& events() { return events_; }
  static bool Contains(const std::string& name);
  static void ResetForTests() { events_.clear(); }

 private:
  static inline std::vector<AnalyticsEvent> events_;
};
