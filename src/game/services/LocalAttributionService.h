#pragma once
// The attribution service of the desktop game: each event goes to the process's AnalyticsLog
// and, when a sink is given, to events.jsonl as service "attribution".
#include <memory>

#include "game/services/EventSink.h"
#include "game/services/IAttributionService.h"

class LocalAttributionService : public IAttributionService {
 public:
  explicit LocalAttributionService(std::shared_ptr<EventSink> sink = nullptr) : sink_(std::move(sink)) {}
  void TrackEvent(const std::string& name, const std::map<std::string, std::string>& parameters = {}) override;

 private:
  std::shared_ptr<EventSink> sink_;
};
