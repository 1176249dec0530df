#pragma once
// The ad mediation service as the game uses it: banners, interstitials and rewarded videos, and
// the answers it sends back. One implementation is the game's own house service; anything that
// serves these operations and raises these events can stand in.
//
// Answers arrive on the main thread, never from inside the call that asked (a frame or more
// later), and each answer's event is raised once. The service initialises itself from its own
// settings and raises sdkInitializationCompleted when it is ready.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/services/ads/AdError.h"

class AdMediationService : public rc::Component {
 public:
  // ---- answers -------------------------------------------------------------------------------
  rc::Event<> sdkInitializationCompleted;
  rc::Event<> bannerAdLoaded;
  rc::Event<const AdError&> bannerAdLoadFailed;
  /// An interstitial finished loading and can be shown.
  rc::Event<> interstitialAdReady;
  rc::Event<const AdError&> interstitialAdLoadFailed;
  rc::Event<> interstitialAdOpened;
  rc::Event<> interstitialAdClosed;
  rc::Event<> rewardedVideoAdOpened;
  /// The video was watched to the end; carries the placement it was shown for.
  rc::Event<const std::string&> rewardedVideoAdRewarded;
  rc::Event<> rewardedVideoAdClosed;
  rc::Event<const AdError&> rewardedVideoAdShowFailed;

  // ---- requests ------------------------------------------------------------------------------
  virtual void SetNetworkStateTracking(bool track) = 0;
  /// One consent flag of one ad network (the game sends "false" for each of five).
  virtual void SetConsent(const std::string& key, const std::string& value) = 0;
  /// The app went to the background (true) or came back.
  virtual void SetPaused(bool paused) = 0;
  /// Loads a standard-size banner for the top of the screen.
  virtual void LoadBanner() = 0;
  /// Shows the loaded banner (or the next one to load); hides it.
  virtual void DisplayBanner() = 0;
  virtual void HideBanner() = 0;
  virtual void LoadInterstitial() = 0;
  virtual bool IsInterstitialReady() const = 0;
  virtual void ShowInterstitial(const std::string& placement) = 0;
  virtual bool IsRewardedVideoAvailable() const = 0;
  virtual void ShowRewardedVideo(const std::string& placement) = 0;
};
