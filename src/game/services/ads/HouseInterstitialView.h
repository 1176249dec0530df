#pragma once
// The house interstitial: a full-screen card over the darkened game advertising one of the game's
// own features, a figure of the feature on a painted field beside its headline and text. Its
// close button appears after a short countdown; closing ends the ad. While it is up the game is
// held (AdScreenHold) and nothing under it can be touched.
#include <functional>

#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSkeleton.h"
#include "game/services/ads/HouseAdCatalog.h"

class HouseInterstitialView : public rc::Component {
 public:
  static HouseInterstitialView* Create(rc::GameObject* parent);

  /// Shows `feature`; the close button appears after `closeDelay` real seconds; `onClosed` runs
  /// once the player closes it. Does nothing while already open.
  void Open(const HouseAdFeature& feature, float closeDelay, std::function<void()> onClosed);
  bool IsOpen() const;
  /// The close button is there to press.
  bool CanClose() const;
  rc::Button* closeButton() const { return close_.Get(); }
  const std::string& featureId() const { return featureId_; }

  void Update() override;
  void OnDestroy() override;

 private:
  void Close();
  std::function<void()> onClosed_;
  double openedAt_ = 0.0;
  float closeDelay_ = 0.f;
  std::string featureId_;
  rc::Ref<rc::GameObject> layer_, card_, countdown_;
  rc::Ref<rc::Button> close_;
  rc::Ref<rc::Image> countdownFill_, tag_, watermark_;
  rc::Ref<rc::Text> countdownText_, title_, text_, tagText_;
  rc::Ref<rc::UiSkeleton> figure_;
  rc::SubscriptionBag subscriptions_;
};
