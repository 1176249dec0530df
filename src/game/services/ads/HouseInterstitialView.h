#pragma once
// The house interstitial (panel "ad_interstitial"): a full-screen card over the darkened game
// advertising one of the game's own features, its figure on a painted field beside the headline
// and text. The close button takes the countdown's place after a short wait; closing ends the
// ad. While it is up the game is held (AdScreenHold) and nothing under it can be touched.
#include <functional>

#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSkeleton.h"
#include "game/services/ads/HouseAdCatalog.h"
#include "game/services/ads/HouseAdScreen.h"

class HouseInterstitialView : public HouseAdScreen {
 public:
  static constexpr const char* PANEL = "ad_interstitial";

  struct Parts {
    rc::RectTransform* card;
    rc::GameObject* art;
    rc::GameObject* figure;
    rc::Image* watermark;
    rc::Image* tag;
    rc::Text* tagText;
    rc::Text* title;
    rc::Text* text;
    rc::GameObject* countdown;
    rc::Image* countdownFill;
    rc::Text* seconds;
    rc::Button* close;
  };
  /// The elements the code drives; throws rc::AssetError naming the file and the element.
  static Parts Bind(rc::Panel& panel);

  static HouseInterstitialView* Create(rc::GameObject* parent);

  /// Shows `feature`; the close button appears after `closeDelay` real seconds; `onClosed` runs
  /// once the player closes it. Does nothing while already open.
  void Open(const HouseAdFeature& feature, float closeDelay, std::function<void()> onClosed);
  const std::string& featureId() const { return featureId_; }

  void Update() override;

 private:
  void Close();
  std::function<void()> onClosed_;
  std::string featureId_;
  rc::Ref<rc::RectTransform> card_;
  rc::Ref<rc::Image> countdownFill_, tag_, watermark_;
  rc::Ref<rc::Text> countdownText_, title_, text_, tagText_;
  rc::Ref<rc::UiSkeleton> figure_;
  rc::SubscriptionBag subscriptions_;
};
