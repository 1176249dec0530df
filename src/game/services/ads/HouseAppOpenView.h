#pragma once
// The house app-open card: the whole screen becomes the game's title over a night battlefield,
// both statues standing in silhouette, with a line about one of the game's features; after a
// moment "CONTINUE" takes the player back. Shown at launch and when the window comes back from
// being minimised. While it is up the game is held (AdScreenHold).
#include <functional>

#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/services/ads/HouseAdCatalog.h"

class HouseAppOpenView : public rc::Component {
 public:
  static HouseAppOpenView* Create(rc::GameObject* parent);

  /// Shows the card for `feature`; "CONTINUE" appears after `closeDelay` real seconds;
  /// `onClosed` runs once it is pressed. Does nothing while already open.
  void Open(const HouseAdFeature& feature, float closeDelay, std::function<void()> onClosed);
  bool IsOpen() const;
  bool CanClose() const;
  rc::Button* continueButton() const { return continue_.Get(); }

  void Update() override;
  void OnDestroy() override;

 private:
  void Close();
  std::function<void()> onClosed_;
  double openedAt_ = 0.0;
  float closeDelay_ = 0.f;
  rc::Ref<rc::GameObject> layer_;
  rc::Ref<rc::Button> continue_;
  rc::Ref<rc::Text> line_, headline_;
  rc::SubscriptionBag subscriptions_;
};
