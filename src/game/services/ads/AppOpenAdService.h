#pragma once
// The app-open ad service as the game uses it: initialise, load an ad for an ad unit, and the
// loaded ad, which shows itself and reports what happens to it. The house service is one
// implementation. Answers arrive on the main thread, a frame or more after the request.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/services/ads/AdError.h"

enum class ScreenOrientation { Landscape, Portrait };

/// What an impression earned, as the service reports it.
struct AdValue {
  std::string currencyCode;
  long long valueMicros = 0;
};

/// One loaded app-open ad. Shown at most once.
class AppOpenAd {
 public:
  virtual ~AppOpenAd() = default;
  rc::Event<> dismissed;
  rc::Event<const AdError&> failedToPresent;
  rc::Event<> presented;
  rc::Event<> impressionRecorded;
  rc::Event<const AdValue&> paid;
  virtual void Show() = 0;
};

class AppOpenAdService : public rc::Component {
 public:
  using LoadCallback = std::function<void(std::shared_ptr<AppOpenAd> ad, const AdError* error)>;
  /// Calls `onComplete` once the service is ready (or never, when it cannot start).
  virtual void Initialize(std::function<void()> onComplete) = 0;
  /// Requests an ad of `adUnitId`; `done` gets the ad, or null and the error.
  virtual void Load(const std::string& adUnitId, ScreenOrientation orientation, LoadCallback done) = 0;
};
