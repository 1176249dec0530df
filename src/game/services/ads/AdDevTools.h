#pragma once
// Showing ads on demand, for development runs and screenshots. In a --dev run: F5 an
// interstitial, F6 a rewarded video (the shop's gold video, paid as usual), F7 the app-open
// card, F8 turns the removed-ads setting on or off, F9 shows or hides the banner. With
// --show-ad KIND the one ad is shown as soon as the service has it. Kept across scenes.
#include <string>

#include "engine/core/Scene.h"

class AdDevTools : public rc::Component {
 public:
  static AdDevTools* Create(bool keys, const std::string& showAd);

  void Update() override;

  static void ShowInterstitial();
  static void ShowRewardedVideo();
  static void ShowAppOpen();
  static void ToggleRemoveAds();
  static void ToggleBanner();

 private:
  bool keys_ = false;
  std::string pending_;
};
