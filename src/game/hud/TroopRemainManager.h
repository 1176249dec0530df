#pragma once
// The remaining-troops pop-up of a survival day: how many soldiers of each class the last day
// left standing come back. Filling it when it is shown also hands them to the player's army,
// which spawns them (so they arrive when the pop-up opens, not when it closes). The list scrolls
// sideways; the arrow markers at its edges show while views lie beyond them.
#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/core/RemainTroopData.h"

namespace rc {
class Button;
class GameObject;
class RectTransform;
class ScrollRect;
}  // namespace rc
class TroopRemainUI;

class TroopRemainManager : public rc::Component {
  RC_COMPONENT(TroopRemainManager)

 public:
  /// Miner, Sword, Archer, Spear, Wizard, Giant (the Miner's view is never shown).
  std::array<rc::Ref<TroopRemainUI>, 6> troopRemainUIs;
  rc::Ref<rc::ScrollRect> list;
  rc::Ref<rc::RectTransform> leftBorderPoint, rightBorderPoint;
  rc::Ref<rc::Button> closeButton;

  std::vector<RemainTroopData> remainTroopDatas;
  std::array<int, 6> troopAmount{};
  std::vector<rc::Ref<TroopRemainUI>> activeItems;
  bool allUILoaded = false;

  void OnEnable() override;
  void OnDisable() override;
  /// Fill-and-spawn: counts the stored records by class, shows the views, hands the records to
  /// the army.
  void Fill();
  void OnScrollRectValueChanged();
  /// The close button: the battle overlay hides the pop-up and lets the battle run on.
  void CloseOnClick();

 private:
  rc::SubscriptionBag subscriptions_;
};
