#pragma once
// The house banner (panel "ad_banner"): a strip in the top-left corner of the screen, clear of the
// battle's counters in the middle, advertising one of the game's own features with its icon,
// headline and a short line, turning to the next feature every few seconds. Takes the presses
// that land on it, nothing else.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"
#include "game/services/ads/AdTimer.h"
#include "game/services/ads/HouseAdCatalog.h"

class HouseBannerView : public rc::Component {
 public:
  static constexpr const char* PANEL = "ad_banner";

  /// The elements the code fills in; throws rc::AssetError naming the file and the element.
  struct Parts {
    rc::GameObject* strip;
    rc::Image* iconDisc;
    rc::Image* icon;
    rc::Text* title;
    rc::Text* line;
  };
  static Parts Bind(rc::Panel& panel);

  /// Builds the banner (hidden) from its panel file under `parent`.
  static HouseBannerView* Create(rc::GameObject* parent, std::vector<HouseAdFeature> features, float rotateSeconds);

  void Show();
  void Hide();
  bool shown() const;
  /// The feature on the strip now.
  const HouseAdFeature& feature() const { return features_[current_ % features_.size()]; }
  rc::GameObject* strip() const { return strip_.Get(); }

  void Update() override;

 private:
  void ShowFeature(size_t index);
  std::vector<HouseAdFeature> features_;
  size_t current_ = 0;
  float rotateSeconds_ = 20.f;
  AdTimer rotate_{AdTimer::Clock::Real};
  rc::Ref<rc::GameObject> layer_, strip_;
  rc::Ref<rc::Image> iconDisc_, icon_;
  rc::Ref<rc::Text> title_, line_;
};
