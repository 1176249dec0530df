#pragma once
// The battle overlay's way to advertisements. Until the game's ad service is part of the build,
// no service is set: every rewarded offer stays hidden (one check, Available) and every
// interstitial is skipped with its continuation run at once, so a flow never waits for an ad
// that cannot come. Tests set a stand-in service.
#include <functional>
#include <string>

class AdOffers {
 public:
  using Callback = std::function<void()>;
  /// A rewarded video for `placement`: `doAction` after it paid out (or when a started video
  /// failed), then `trackingAction` after a paid-out one; neither when no video could be shown.
  using VideoRequest = std::function<void(const std::string& placement, Callback doAction, Callback trackingAction)>;
  /// An interstitial for `reason`: `doAction` is the continuation and always runs.
  using InterstitialRequest = std::function<void(const std::string& reason, Callback doAction, Callback trackingAction)>;

  static inline VideoRequest videoService;
  static inline InterstitialRequest interstitialService;

  /// Whether rewarded offers can be made at all.
  static bool Available() { return static_cast<bool>(videoService); }
  static void ShowVideoReward(const std::string& placement, Callback doAction, Callback trackingAction);
  static void ShowInterstitial(const std::string& reason, Callback doAction, Callback trackingAction = nullptr);
  /// A development run (--dev): every video is skipped and pays at once, with the payouts the ad
  /// service itself makes for some placements (support troops, bonus gold, the double reward).
  static void UseDevelopmentService();
  static void ResetForTests() {
    videoService = nullptr;
    interstitialService = nullptr;
  }
};
