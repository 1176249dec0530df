#pragma once
// The install attribution service as the game uses it: in-app events by name with text
// parameters (usually none). Fire and forget.
#include <map>
#include <string>

class IAttributionService {
 public:
  virtual ~IAttributionService() = default;
  virtual void TrackEvent(const std::string& name, const std::map<std::string, std::string>& parameters = {}) = 0;
};
