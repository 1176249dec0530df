#pragma once
// The house app-open card (panel "ad_app_open"): the whole screen becomes the game's title over a night battlefield,
// both statues standing in silhouette, with a line about one of the game's features; after a
// moment "CONTINUE" takes the player back. Shown at launch and when the window comes back from
// being minimised. While it is up the game is held (AdScreenHold).
#include <functional>

#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"
#include "game/services/ads/HouseAdCatalog.h"
#include "game/services/ads/HouseAdScreen.h"

class HouseAppOpenView : public HouseAdScreen {
 public:
  static constexpr const char* PANEL = "ad_app_open";

  struct Parts {
    rc::GameObject* field;
    rc::GameObject* playerStatue;
    rc::GameObject* enemyStatue;
    rc::Text* headline;
    rc::Text* line;
    rc::Button* continueButton;
  };
  /// The elements the code drives; throws rc::AssetError naming the file and the element.
  static Parts Bind(rc::Panel& panel);

  static HouseAppOpenView* Create(rc::GameObject* parent);

  /// Shows the card for `feature`; "CONTINUE" appears after `closeDelay` real seconds;
  /// `onClosed` runs once it is pressed. Does nothing while already open.
  void Open(const HouseAdFeature& feature, float closeDelay, std::function<void()> onClosed);
  rc::Button* continueButton() const { return closeButton(); }

 private:
  void Close();
  std::function<void()> onClosed_;
  rc::Ref<rc::Text> line_, headline_;
  rc::SubscriptionBag subscriptions_;
};
