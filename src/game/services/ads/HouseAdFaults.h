#pragma once
// Ways to make each step of the game's own ad services go wrong, for tests and for trying the
// game's answers by hand. All off by default. Fill ("no ad to show") is the fill rate's business.
#include <array>

struct HouseAdFaults {
  enum class Start { OnTime, Late, Never };
  /// The service starts after its usual time, much later, or never.
  Start start = Start::OnTime;
  float lateStartSeconds = 10.f;

  /// The next this-many loads fail with an error (-1: every one).
  int bannerLoadFailures = 0;
  int interstitialLoadFailures = 0;

  /// A shown interstitial never comes up (and says nothing).
  bool interstitialNeverOpens = false;
  /// A full-screen ad comes up but never reports that it opened.
  bool interstitialNoOpenEvent = false;
  bool rewardedNoOpenEvent = false;
  /// A rewarded video reports that it failed to show instead of opening.
  bool rewardedShowFails = false;

  /// When a video watched to the end reports its reward: before its close, a little after it,
  /// or not at all.
  enum class Reward { BeforeClose, AfterClose, Never };
  Reward reward = Reward::BeforeClose;
  float lateRewardSeconds = 0.3f;

  /// App-open loads of these tiers (1 to 3, index 0 to 2) fail.
  std::array<bool, 3> appOpenTierFails{};
  /// A loaded app-open ad fails to present.
  bool appOpenPresentFails = false;
};
