#pragma once
// The game's own ad service: banners, interstitials and rewarded videos that advertise the
// game's own features, drawn in the window by the interface, so every path that earns or pays
// through an ad really plays, offline. Whether an ad is there comes from the seeded fill model;
// every step can be made to fail (HouseAdFaults). Answers come through AdDeliveryQueue: in real
// time, a frame or more after the request. Lives on an object kept across scenes.
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "game/services/ads/AdDeliveryQueue.h"
#include "game/services/ads/AdFillModel.h"
#include "game/services/ads/AdMediationService.h"
#include "game/services/ads/HouseAdCatalog.h"
#include "game/services/ads/HouseAdFaults.h"
#include "game/services/ads/HouseAdSettings.h"

class HouseBannerView;
class HouseInterstitialView;
class HouseRewardedVideoView;

class HouseAdService : public AdMediationService {
 public:
  /// Creates the service's object, kept across scenes, and starts the service (ready after
  /// settings.initSeconds, unless a fault says otherwise: set `faults` on the returned service
  /// in the same frame).
  static HouseAdService* Create(const HouseAdSettings& settings, const HouseAdCatalog& catalog);

  HouseAdFaults faults;

  // ---- the mediation service ------------------------------------------------------------------
  void SetNetworkStateTracking(bool track) override { networkTracking_ = track; }
  void SetConsent(const std::string& key, const std::string& value) override { consent_[key] = value; }
  void SetPaused(bool paused) override;
  void LoadBanner() override;
  void DisplayBanner() override;
  void HideBanner() override;
  void LoadInterstitial() override;
  bool IsInterstitialReady() const override { return ready_ && interstitial_ == Load::Ready; }
  void ShowInterstitial(const std::string& placement) override;
  bool IsRewardedVideoAvailable() const override { return ready_ && rewarded_ == Load::Ready; }
  void ShowRewardedVideo(const std::string& placement) override;

  // ---- what tests and the game's screens look at -------------------------------------------------
  bool ready() const { return ready_; }
  bool paused() const { return paused_; }
  bool networkTracking() const { return networkTracking_; }
  /// The consent value sent for `key`, or "" when none was.
  std::string ConsentOf(const std::string& key) const;
  size_t consentCount() const { return consent_.size(); }
  /// Changes the fill rate from now on (the draw sequence goes on).
  void SetFillRate(float rate);
  const AdFillModel& fill() const { return fill_; }
  const HouseAdSettings& settings() const { return settings_; }
  const HouseAdCatalog& catalog() const { return catalog_; }
  HouseBannerView* banner() const;
  HouseInterstitialView* interstitial() const;
  HouseRewardedVideoView* rewardedVideo() const;
  bool bannerLoaded() const { return banner_ == Load::Ready; }
  bool rewardedLoading() const { return rewarded_ == Load::Loading; }

  void Update() override;

 private:
  enum class Load { None, Loading, Ready };
  void Start(double seconds);
  void BecomeReady();
  /// One load's outcome: a fault's failure first, then the fill model.
  bool LoadSucceeds(int& failuresLeft);
  void FinishBannerLoad();
  void FinishInterstitialLoad();
  void LoadRewarded();
  void FinishRewardedLoad();
  void OnInterstitialClosed();
  void OnVideoFinished(const std::string& placement);
  void OnVideoClosed(const std::string& placement, bool finished);
  const HouseAdFeature& NextFeature();
  const HouseAdVideo& NextVideo();

  HouseAdSettings settings_;
  HouseAdCatalog catalog_;
  AdFillModel fill_;
  AdDeliveryQueue answers_;
  bool ready_ = false;
  bool paused_ = false;
  bool networkTracking_ = false;
  std::unordered_map<std::string, std::string> consent_;
  Load banner_ = Load::None, interstitial_ = Load::None, rewarded_ = Load::None;
  bool bannerLoadWanted_ = false, interstitialLoadWanted_ = false;
  bool bannerDisplayed_ = false;
  size_t nextFeature_ = 0, nextVideo_ = 0;
  rc::Ref<HouseBannerView> bannerView_;
  rc::Ref<HouseInterstitialView> interstitialView_;
  rc::Ref<HouseRewardedVideoView> videoView_;
};
