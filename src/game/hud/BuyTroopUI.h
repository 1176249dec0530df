#pragma once
// The row of purchase buttons at the bottom of the battle: draws the training outline that
// drains over the button of the troop being trained, locks the buttons a level does not allow,
// and slides the buff-item bar in and out.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/core/CharacterClass.h"

namespace rc {
class Image;
class RectTransform;
}  // namespace rc
class ButtonBuyUI;
class PlayerController;

class BuyTroopUI : public rc::Component {
  RC_COMPONENT(BuyTroopUI)

 public:
  // ---- scene settings ----------------------------------------------------------------------
  rc::Ref<ButtonBuyUI> sword, wizard, spear, miner, archer, giant;
  /// A radially filled image: 1 covers the whole button, 0 nothing.
  rc::Ref<rc::Image> outlineImage;
  /// The buff-item bar (may be absent): its first child slides.
  rc::Ref<rc::RectTransform> bonusItems;
  bool isShown = false;
  /// When set (the battle), Start locks the buttons of the stored level's lock list.
  bool applyLevelLocks = true;

  void Start() override;
  void OnDestroy() override;

  /// Puts the outline over the button of `characterClass` (under its icon and labels) with
  /// `fracRemain` of it filled: 1 just after training starts, 0 when the troop is due. A class
  /// without a button keeps the outline where it is.
  void HandleOutlineImage(CharacterClass characterClass, float fracRemain);
  /// Takes the outline off the row (nothing trains).
  void ThrowOutlineImage();
  /// Locks every row position (child index, counted from 0) named in `indexs` and shows the
  /// others. Indexes outside the row are ignored.
  void Deactivate(const std::vector<int>& indexs);
  /// Slides the buff-item bar in or out over 0.5 s.
  void ShowHideBonusItem();

  ButtonBuyUI* ButtonOf(CharacterClass characterClass) const;

 private:
  rc::Ref<PlayerController> player_;
  rc::SubscriptionBag subscriptions_;
};
