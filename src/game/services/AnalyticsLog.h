#pragma once
// What the game has reported in this process, in order, whichever outside service it went to
// (tests and the simulator read it; the event sink is where events are kept). Each event is also
// written to the log at debug level.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

struct AnalyticsEvent {
  std::string service;    ///< "analytics", "attribution" or "social"
  std::string name;
  nlohmann::json params;  ///< an object: "game_level" as a number (analytics) or text (attribution)
};

class AnalyticsLog {
 public:
  static void Log(const std::string& service, const std::string& name, const nlohmann::json& params = nlohmann::json::object());
  static const std::vector<AnalyticsEvent>& events() { return events_; }
  /// Whether any service was sent `name`.
  static bool Contains(const std::string& name);
  /// How many times `service` was sent `name`.
  static int Count(const std::string& service, const std::string& name);
  static void ResetForTests() { events_.clear(); }

 private:
  static inline std::vector<AnalyticsEvent> events_;
};
