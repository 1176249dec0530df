#pragma once
// The social platform's app-event service: initialised once (the callback runs on the main
// thread when it is ready), told of each activation of the app, and sent plain app events.
#include <functional>
#include <string>

class ISocialPlatformService {
 public:
  virtual ~ISocialPlatformService() = default;
  virtual void Initialize(std::function<void()> onInitialized) = 0;
  virtual bool IsInitialized() const = 0;
  virtual void ActivateApp() = 0;
  virtual void LogAppEvent(const std::string& name) = 0;
};
