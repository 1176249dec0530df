/*
 * Serves app-open cards from the house catalog under three ad unit names, one per tier. Load
 * answers later with a HouseAppOpenAd or an error; the ad's Show comes back to Present, which
 * opens the view and raises the ad's events through the queue. The caller must hold on to the ad,
 * because the service keeps weak pointers to it.
 */
#include "game/services/ads/HouseAppOpenService.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/services/ads/HouseAppOpenView.h"

namespace {
const AdError kNoFill{204, "no fill: no house app-open ad right now"};
const AdError kTierFault{500, "the house ad unit did not answer"};
const AdError kPresentFault{521, "the house app-open card could not be shown"};

// One of the house service's loaded ads; shows itself through the service that made it.
class HouseAppOpenAd : public AppOpenAd, public std::enable_shared_from_this<HouseAppOpenAd> {
 public:
  explicit HouseAppOpenAd(HouseAppOpenService* service) : service_(service) {}
  void Show() override {
    // shared_from_this needs the ad to be owned by a shared_ptr, as make_shared in Load provides.
    if (HouseAppOpenService* s = service_.Get()) s->Present(shared_from_this());
  }

 private:
  rc::Ref<HouseAppOpenService> service_;
};
}  // namespace

HouseAppOpenService* HouseAppOpenService::Create(const HouseAdSettings& settings, const HouseAdCatalog& catalog) {
  rc::GameObject* o = rc::Scene::CreateObject("HouseAppOpenService");
  rc::Scene::DontDestroyOnLoad(o);
  HouseAppOpenService* s = o->AddComponent<HouseAppOpenService>();
  s->settings_ = settings;
  s->catalog_ = catalog;
  // Its own draws, so the app-open fills do not shift the other ads' sequence.
  s->fill_.Reset(settings.seed ^ 0xA0A0A0A0ull, settings.fillRate);
  s->view_ = HouseAppOpenView::Create(o);
  return s;
}

void HouseAppOpenService::Initialize(std::function<void()> onComplete) {
  // Posted first with no wait so that faults set after Create are seen. The mutable lambda lets
  // the inner capture move onComplete; otherwise it would be copied. With Never the callback is
  // not called.
  answers_.Post(0.0, [this, onComplete = std::move(onComplete)]() mutable {
    if (faults.start == HouseAdFaults::Start::Never) return;
    const double wait = faults.start == HouseAdFaults::Start::Late ? faults.lateStartSeconds : settings_.initSeconds;
    answers_.Post(wait, [this, onComplete = std::move(onComplete)] {
      ready_ = true;
      if (onComplete) onComplete();
    });
  });
}

HouseAppOpenView* HouseAppOpenService::view() const { return view_.Get(); }

int HouseAppOpenService::TierOf(const std::string& adUnitId) const {
  for (size_t i = 0; i < settings_.appOpenUnits.size(); ++i)
    if (settings_.appOpenUnits[i] == adUnitId) return int(i) + 1;
  return 0;
}

void HouseAppOpenService::Load(const std::string& adUnitId, ScreenOrientation, LoadCallback done) {
  requests_.push_back(adUnitId);
  answers_.Post(settings_.loadSeconds, [this, adUnitId, done = std::move(done)] {
    const int tier = TierOf(adUnitId);
    if (tier == 0) {
      // The error is a local, so done may use the pointer only during the call.
      const AdError unknown{400, "no house ad unit named '" + adUnitId + "'"};
      done(nullptr, &unknown);
    } else if (faults.appOpenTierFails[size_t(tier - 1)]) {
      done(nullptr, &kTierFault);
    } else if (!fill_.Fill()) {
      done(nullptr, &kNoFill);
    } else {
      done(std::make_shared<HouseAppOpenAd>(this), nullptr);
    }
  });
}

void HouseAppOpenService::Present(const std::shared_ptr<AppOpenAd>& ad) {
  std::weak_ptr<AppOpenAd> weak = ad;
  HouseAppOpenView* v = view_.Get();
  // An ad shown while another card is up fails too. A failure does not advance nextFeature_.
  if (faults.appOpenPresentFails || !v || v->IsOpen() || catalog_.features.empty()) {
    answers_.Post(0.0, [weak] {
      if (auto a = weak.lock()) a->failedToPresent.Raise(kPresentFault);
    });
    return;
  }
  const HouseAdFeature& f = catalog_.features[nextFeature_++ % catalog_.features.size()];
  v->Open(f, settings_.appOpenCloseDelay, [this, weak] {
    answers_.Post(0.0, [weak] {
      if (auto a = weak.lock()) a->dismissed.Raise();
    });
  });
  answers_.Post(0.0, [weak] {
    // The locked pointer keeps the ad alive through all three events, even if a listener lets go
    // of it.
    if (auto a = weak.lock()) {
      a->presented.Raise();
      a->impressionRecorded.Raise();
      a->paid.Raise(AdValue{"USD", 1200});
    }
  });
}
