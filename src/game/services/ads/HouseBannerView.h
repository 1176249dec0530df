#pragma once
// The house banner: a strip in the top-left corner of the screen (clear of the battle's counters
// in the middle) advertising one of the game's own features with its icon, headline, a short
// line and a play sign, turning to the next feature every few seconds. Takes the presses that
// land on it, nothing else.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/services/ads/AdTimer.h"
#include "game/services/ads/HouseAdCatalog.h"

class HouseBannerView : public rc::Component {
 public:
  /// Size of the strip, canvas units, and its distance from the screen's top-left corner.
  static constexpr float WIDTH = 604.f, HEIGHT = 104.f, MARGIN_X = 22.f, MARGIN_TOP = 12.f;

  /// Builds the strip (hidden) on a layer of its own under `parent`.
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
  rc::Ref<rc::Text> title_, text_;
};
