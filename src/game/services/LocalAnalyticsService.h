#pragma once
// The analytics service of the desktop game: each event goes to the process's AnalyticsLog and,
// when a sink is given, to events.jsonl as service "analytics".
#include <memory>

#include "game/services/EventSink.h"
#include "game/services/IAnalyticsService.h"

class LocalAnalyticsService : public IAnalyticsService {
 public:
  explicit LocalAnalyticsService(std::shared_ptr<EventSink> sink = nullptr) : sink_(std::move(sink)) {}
  void LogEvent(const std::string& name) override;
  void LogEvent(const std::string& name, const std::string& parameter, int value) override;

 private:
  std::shared_ptr<EventSink> sink_;
};
