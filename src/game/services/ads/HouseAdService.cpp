/*
 * Plays the part of an ad network with timers: a load goes from None to Loading, and after
 * loadSeconds to Ready or back to None. Requests post their answers to answers_, which Update
 * runs, so events reach listeners from there and not from inside the call that asked. Banner and
 * interstitial loads asked for before the start are remembered and made by BecomeReady, while
 * rewarded videos are loaded by the service itself. Showing an interstitial or a video uses up its
 * load; a banner stays loaded.
 */
#include "game/services/ads/HouseAdService.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/services/ads/HouseBannerView.h"
#include "game/services/ads/HouseInterstitialView.h"
#include "game/services/ads/HouseRewardedVideoView.h"

namespace {
const AdError kNoFill{204, "no fill: no house ad to show right now"};
const AdError kLoadFault{500, "the house ad server did not answer"};
const AdError kShowFault{520, "the house video could not be played"};
const AdError kNotReady{509, "no house video is loaded"};
}  // namespace

HouseAdService* HouseAdService::Create(const HouseAdSettings& settings, const HouseAdCatalog& catalog) {
  rc::GameObject* o = rc::Scene::CreateObject("HouseAdService");
  rc::Scene::DontDestroyOnLoad(o);
  HouseAdService* s = o->AddComponent<HouseAdService>();
  s->settings_ = settings;
  // Stored before the views are made, since the banner view is handed the service's own feature
  // list and not the caller's.
  s->catalog_ = catalog;
  s->fill_.Reset(settings.seed, settings.fillRate);
  s->bannerView_ = HouseBannerView::Create(o, s->catalog_.features, settings.bannerRotateSeconds);
  s->interstitialView_ = HouseInterstitialView::Create(o);
  s->videoView_ = HouseRewardedVideoView::Create(o);
  // The faults of a test are set right after Create: the start is decided on the first answer.
  s->answers_.Post(0.0, [s] { s->Start(s->settings_.initSeconds); });
  return s;
}

void HouseAdService::Start(double seconds) {
  switch (faults.start) {
    case HouseAdFaults::Start::Never:
      spdlog::info("house ads: the service does not start");
      return;
    case HouseAdFaults::Start::Late: seconds = faults.lateStartSeconds; break;
    case HouseAdFaults::Start::OnTime: break;
  }
  answers_.Post(seconds, [this] { BecomeReady(); });
}

void HouseAdService::BecomeReady() {
  ready_ = true;
  spdlog::info("house ads: ready (fill rate {})", fill_.fillRate());
  // ready_ is already true here, so a listener that calls LoadBanner starts the load itself; that
  // call clears the wanted flag, and the check below does not ask again.
  sdkInitializationCompleted.Raise();
  if (bannerLoadWanted_) LoadBanner();
  if (interstitialLoadWanted_) LoadInterstitial();
  LoadRewarded();
}

void HouseAdService::Update() { answers_.Run(); }

HouseBannerView* HouseAdService::banner() const { return bannerView_.Get(); }
HouseInterstitialView* HouseAdService::interstitial() const { return interstitialView_.Get(); }
HouseRewardedVideoView* HouseAdService::rewardedVideo() const { return videoView_.Get(); }

void HouseAdService::SetPaused(bool paused) {
  paused_ = paused;
  if (HouseRewardedVideoView* v = videoView_.Get()) v->SetPaused(paused);
}

void HouseAdService::SetFillRate(float rate) { fill_.SetRate(rate); }

std::string HouseAdService::ConsentOf(const std::string& key) const {
  auto it = consent_.find(key);
  return it == consent_.end() ? std::string() : it->second;
}

// A count of 2 fails this load and the next, then hands over to the fill model; -1 is not counted
// down and keeps failing. A faulted load draws nothing from the model, so its sequence does not
// move.
bool HouseAdService::LoadSucceeds(int& failuresLeft) {
  if (failuresLeft != 0) {
    if (failuresLeft > 0) --failuresLeft;
    return false;
  }
  return fill_.Fill();
}

// Needs a catalog with at least one feature. With 3 features the calls give entries 0, 1, 2, 0 and
// so on.
const HouseAdFeature& HouseAdService::NextFeature() {
  const HouseAdFeature& f = catalog_.features[nextFeature_ % catalog_.features.size()];
  ++nextFeature_;
  return f;
}

const HouseAdVideo& HouseAdService::NextVideo() {
  const HouseAdVideo& v = catalog_.videos[nextVideo_ % catalog_.videos.size()];
  ++nextVideo_;
  return v;
}

// ---- banner ------------------------------------------------------------------------------------

void HouseAdService::LoadBanner() {
  if (!ready_) {
    bannerLoadWanted_ = true;  // loads once the service has started
    return;
  }
  bannerLoadWanted_ = false;
  if (banner_ != Load::None) return;
  banner_ = Load::Loading;
  answers_.Post(settings_.loadSeconds, [this] { FinishBannerLoad(); });
}

void HouseAdService::FinishBannerLoad() {
  // Read before LoadSucceeds, which counts down: with one failure left the count is 0 afterwards,
  // and the fault would be reported as no fill.
  const bool faulted = faults.bannerLoadFailures != 0;
  if (!LoadSucceeds(faults.bannerLoadFailures)) {
    banner_ = Load::None;
    bannerAdLoadFailed.Raise(faulted ? kLoadFault : kNoFill);
    return;
  }
  banner_ = Load::Ready;
  bannerAdLoaded.Raise();
  // DisplayBanner may have come before the load finished; the remembered wish is met here.
  if (bannerDisplayed_)
    if (HouseBannerView* v = bannerView_.Get()) v->Show();
}

void HouseAdService::DisplayBanner() {
  bannerDisplayed_ = true;
  if (banner_ == Load::Ready)
    if (HouseBannerView* v = bannerView_.Get()) v->Show();
}

void HouseAdService::HideBanner() {
  bannerDisplayed_ = false;
  if (HouseBannerView* v = bannerView_.Get()) v->Hide();
}

// ---- interstitial ------------------------------------------------------------------------------

void HouseAdService::LoadInterstitial() {
  if (!ready_) {
    interstitialLoadWanted_ = true;
    return;
  }
  interstitialLoadWanted_ = false;
  if (interstitial_ != Load::None) return;
  interstitial_ = Load::Loading;
  answers_.Post(settings_.loadSeconds, [this] { FinishInterstitialLoad(); });
}

void HouseAdService::FinishInterstitialLoad() {
  const bool faulted = faults.interstitialLoadFailures != 0;
  if (!LoadSucceeds(faults.interstitialLoadFailures)) {
    interstitial_ = Load::None;
    interstitialAdLoadFailed.Raise(faulted ? kLoadFault : kNoFill);
    return;
  }
  interstitial_ = Load::Ready;
  interstitialAdReady.Raise();
}

void HouseAdService::ShowInterstitial(const std::string& placement) {
  if (!IsInterstitialReady()) {
    spdlog::info("house ads: no interstitial loaded for {}", placement);
    return;
  }
  interstitial_ = Load::None;  // one load, one show
  // The load is already spent, and a caller waiting for an opened or closed event gets neither.
  if (faults.interstitialNeverOpens) return;
  HouseInterstitialView* view = interstitialView_.Get();
  if (!view) return;
  view->Open(NextFeature(), settings_.interstitialCloseDelay, [this] { OnInterstitialClosed(); });
  if (!faults.interstitialNoOpenEvent) answers_.Post(0.0, [this] { interstitialAdOpened.Raise(); });
}

void HouseAdService::OnInterstitialClosed() {
  answers_.Post(0.0, [this] { interstitialAdClosed.Raise(); });
}

// ---- rewarded video ----------------------------------------------------------------------------

void HouseAdService::LoadRewarded() {
  if (!ready_ || rewarded_ != Load::None) return;
  rewarded_ = Load::Loading;
  answers_.Post(settings_.loadSeconds, [this] { FinishRewardedLoad(); });
}

void HouseAdService::FinishRewardedLoad() {
  if (fill_.Fill()) {
    rewarded_ = Load::Ready;
    return;
  }
  // Mediation services keep a video loaded by themselves: try again in a while.
  rewarded_ = Load::None;
  // No event tells of the miss; IsRewardedVideoAvailable stays false until a retry finds a fill.
  answers_.Post(settings_.rewardedRetrySeconds, [this] { LoadRewarded(); });
}

void HouseAdService::ShowRewardedVideo(const std::string& placement) {
  if (!IsRewardedVideoAvailable()) {
    answers_.Post(0.0, [this] { rewardedVideoAdShowFailed.Raise(kNotReady); });
    return;
  }
  rewarded_ = Load::None;
  if (faults.rewardedShowFails) {
    answers_.Post(0.0, [this] {
      rewardedVideoAdShowFailed.Raise(kShowFault);
      // The failed show used up the video and no close will follow to start the next load, so it
      // starts here.
      LoadRewarded();
    });
    return;
  }
  HouseRewardedVideoView* view = videoView_.Get();
  if (!view) return;
  // placement is captured by value because the caller's string may be gone when the video ends.
  view->Open(NextVideo(), placement, settings_.videoSeconds, [this, placement] { OnVideoFinished(placement); },
             [this, placement](bool finished) { OnVideoClosed(placement, finished); });
  // A pause set before the video was opened is applied to it now.
  view->SetPaused(paused_);
  if (!faults.rewardedNoOpenEvent) answers_.Post(0.0, [this] { rewardedVideoAdOpened.Raise(); });
}

void HouseAdService::OnVideoFinished(const std::string& placement) {
  if (faults.reward == HouseAdFaults::Reward::BeforeClose)
    answers_.Post(0.0, [this, placement] { rewardedVideoAdRewarded.Raise(placement); });
}

void HouseAdService::OnVideoClosed(const std::string& placement, bool finished) {
  answers_.Post(0.0, [this] { rewardedVideoAdClosed.Raise(); });
  // A video closed early earns nothing here. With lateRewardSeconds at 0.3 the closed event is due
  // at once and the reward 0.3 seconds later, so a listener cannot settle the outcome on the close
  // alone.
  if (finished && faults.reward == HouseAdFaults::Reward::AfterClose)
    answers_.Post(faults.lateRewardSeconds, [this, placement] { rewardedVideoAdRewarded.Raise(placement); });
  answers_.Post(0.0, [this] { LoadRewarded(); });
}
