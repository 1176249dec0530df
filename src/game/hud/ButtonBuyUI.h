#pragma once
// One purchase button of the battle: shows its class's cost, a badge with that class's troops
// bought and still waiting to be trained, and a refund control; a tap buys one troop through
// the player's army. A level can lock it (padlock picture, no taps).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace rc {
class Button;
class Image;
class Text;
}  // namespace rc
class PlayerController;

class ButtonBuyUI : public rc::Component {
  RC_COMPONENT(ButtonBuyUI)

 public:
  // ---- scene settings ----------------------------------------------------------------------
  /// The troop index bought: 0 Sword, 1 Wizard, 2 Spear, 3 Miner, 4 Archer, 5 Giant.
  int troopType = 0;
  rc::Ref<rc::Image> icon;
  /// The badge's label; its parent is the badge.
  rc::Ref<rc::Text> unitText;
  /// May be absent.
  rc::Ref<rc::GameObject> refundButton;
  rc::Ref<rc::Text> costText;
  /// The game-icons name drawn when locked, and the child that shows it.
  std::string lockSprite = "padlock";
  rc::Ref<rc::GameObject> lockPicture;
  /// The button's first child: the training outline is placed in it, under the icon and labels.
  rc::Ref<rc::GameObject> outlineSlot;
  /// The face's own colour, and its colour when locked.
  rc::Color faceColor{1, 1, 1, 1}, lockedColor{0.55f, 0.55f, 0.55f, 1};
  /// The cost's colour while the army can pay it, and while it cannot.
  rc::Color costColor{1, 1, 1, 1}, unaffordableColor{0.88f, 0.27f, 0.27f, 1};

  // ---- state -------------------------------------------------------------------------------
  /// This class's troops bought and not yet spawned or refunded.
  int troopQuantity = 0;
  rc::Ref<PlayerController> playerController;

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  /// The button's tap: buys one troop of troopType.
  void OnClick();
  /// The refund control's tap: refunds the last queued troop of troopType.
  void RefundOnClick();
  /// Army events (troop indexes); each counts only for this button's class.
  void OnBuy(int value);
  void OnRefund(int value);
  void Spawned(int value);
  /// Locks the button: every child hidden, the padlock shown, taps ignored.
  void Deactivate();
  void HideAllChild();
  bool IsLocked() const { return locked_; }

 private:
  void Pop();
  void ShowQuantity();
  rc::Button* button_ = nullptr;  // on this object
  bool locked_ = false;
  bool tutorial_ = false;         // level 0: the refund control stays hidden
  int shownQuantity_ = -1;
  rc::SubscriptionBag subscriptions_;
};
