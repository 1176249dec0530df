#pragma once
// The game's own app-open ad service: starts after a moment, loads an ad for any of its three
// ad units (the fill model decides, and any tier can be made to fail), and its ads show the
// house app-open card. Answers come a frame or more after the request, in real time. Lives on
// an object kept across scenes.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "game/services/ads/AdDeliveryQueue.h"
#include "game/services/ads/AdFillModel.h"
#include "game/services/ads/AppOpenAdService.h"
#include "game/services/ads/HouseAdCatalog.h"
#include "game/services/ads/HouseAdFaults.h"
#include "game/services/ads/HouseAdSettings.h"

class HouseAppOpenView;

class HouseAppOpenService : public AppOpenAdService {
 public:
  static HouseAppOpenService* Create(const HouseAdSettings& settings, const HouseAdCatalog& catalog);

  /// Its own faults: the start, the app-open tiers and presenting are read.
  HouseAdFaults faults;

  void Initialize(std::function<void()> onComplete) override;
  void Load(const std::string& adUnitId, ScreenOrientation orientation, LoadCallback done) override;

  HouseAppOpenView* view() const;
  bool ready() const { return ready_; }
  /// The ad unit of each request so far, in order.
  const std::vector<std::string>& requests() const { return requests_; }
  void SetFillRate(float rate) { fill_.SetRate(rate); }

  /// Shows the card for one of this service's ads; `ad` is told what happens.
  void Present(const std::shared_ptr<AppOpenAd>& ad);

  void Update() override { answers_.Run(); }

 private:
  int TierOf(const std::string& adUnitId) const;

  HouseAdSettings settings_;
  HouseAdCatalog catalog_;
  AdFillModel fill_;
  AdDeliveryQueue answers_;
  bool ready_ = false;
  size_t nextFeature_ = 0;
  std::vector<std::string> requests_;
  rc::Ref<HouseAppOpenView> view_;
};
