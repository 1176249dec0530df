/*
 * Runs the purchase row from two sources: the army's training events, which move and drain a
 * single shared outline image, and the level's lock list, applied once in Start. The outline is
 * reparented to the button of the class in training rather than each button owning one. Locking is
 * handed on to ButtonBuyUI, which keeps its own locked state.
 */
#include "game/hud/BuyTroopUI.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/GameController.h"
#include "game/battle/PlayerController.h"
#include "game/core/GameConstant.h"
#include "game/core/MainModel.h"
#include "game/core/PlayerPrefController.h"
#include "game/hud/ButtonBuyUI.h"

void BuyTroopUI::Start() {
  ThrowOutlineImage();
  player_ = rc::Scene::FindObjectOfType<PlayerController>();
  if (PlayerController* p = player_.Get()) {
    // A negative troop index means that nothing is training, so the outline goes away; otherwise
    // the index is turned into a class and frac is the part still to fill.
    subscriptions_ += p->trainingOutlineEvent.Subscribe([this](int troop, float frac) {
      if (troop < 0) ThrowOutlineImage();
      else HandleOutlineImage(GameConstant::TroopIndexToClass(troop), frac);
    });
  }
  if (applyLevelLocks && MainModel::playMode == PlayMode::Normal) {
    // The battle controller has read the level in its own (earlier) start.
    auto* gc = rc::Scene::FindObjectOfType<GameController>();
    // The controller's level wins; the stored one serves a scene without a controller.
    int level = gc ? gc->GetLevel() : PlayerPrefController::GetLevel();
    Deactivate(MainModel::levelConfig.GetDeactivateIndexs(level));
  }
}

void BuyTroopUI::OnDestroy() { subscriptions_.Clear(); }

ButtonBuyUI* BuyTroopUI::ButtonOf(CharacterClass c) const {
  switch (c) {
    case CharacterClass::Archer: return archer.Get();
    case CharacterClass::Giant: return giant.Get();
    case CharacterClass::Sword: return sword.Get();
    case CharacterClass::Wizard: return wizard.Get();
    case CharacterClass::Spear: return spear.Get();
    case CharacterClass::Miner: return miner.Get();
    default: return nullptr;
  }
}

void BuyTroopUI::HandleOutlineImage(CharacterClass characterClass, float fracRemain) {
  rc::Image* outline = outlineImage.Get();
  if (!outline) return;
  rc::GameObject& o = outline->gameObject();
  if (ButtonBuyUI* b = ButtonOf(characterClass)) {
    // The button's first child is its outline slot, drawn beneath the icon and the labels.
    rc::GameObject* slot = b->outlineSlot.Get();
    rc::GameObject* parent = slot ? slot : &b->gameObject();
    // Reparenting happens only when the training class changes, not on each progress event.
    // Stretch then fits the outline to its new parent.
    if (o.parent() != parent) o.SetParent(parent, false);
    if (auto* rt = o.GetComponent<rc::RectTransform>()) rt->Stretch();
  }
  if (!o.activeSelf()) o.SetActive(true);
  if (auto* rt = o.GetComponent<rc::RectTransform>()) rt->localScale = {1.f, 1.f};
  // Keeps a fraction slightly out of range, such as -0.01 on the last step, from reaching the
  // image.
  outline->fillAmount = std::clamp(fracRemain, 0.f, 1.f);
}

void BuyTroopUI::ThrowOutlineImage() {
  if (rc::Image* outline = outlineImage.Get()) outline->gameObject().SetActive(false);
}

void BuyTroopUI::Deactivate(const std::vector<int>& indexs) {
  const auto& children = gameObject().children();
  for (int i = 0; i < int(children.size()); ++i) {
    rc::GameObject* child = children[size_t(i)];
    // Positions are child indexes, not troop types: {1, 3} in a row of six locks the second and
    // fourth children and shows the other four. A listed child that is no purchase button is
    // simply hidden.
    if (std::find(indexs.begin(), indexs.end(), i) != indexs.end()) {
      if (auto* b = child->GetComponent<ButtonBuyUI>()) b->Deactivate();
      else child->SetActive(false);
    } else {
      child->SetActive(true);
    }
  }
}

void BuyTroopUI::ShowHideBonusItem() {
  rc::RectTransform* bar = bonusItems.Get();
  rc::GameObject* first = bar ? bar->gameObject().GetChild(0) : nullptr;
  auto* rt = first ? first->GetComponent<rc::RectTransform>() : nullptr;
  if (rt) {
    // isShown still holds the old state here: when it is false the item slides to x 150 and widens
    // to 155, when true it returns to 0 and 5. The flag flips afterwards.
    const float x = isShown ? 0.f : 150.f;
    const rc::Vector2 size = isShown ? rc::Vector2{5.f, 22.23f} : rc::Vector2{155.f, 22.23f};
    rc::Tweens::To([rt] { return rt->anchoredPosition.x; }, [rt](float v) { rt->anchoredPosition.x = v; }, x, 0.5f)
        .SetTarget(rt);
    rc::Tweens::To([rt] { return rt->sizeDelta; }, [rt](rc::Vector2 v) { rt->sizeDelta = v; }, size, 0.5f).SetTarget(rt);
  }
  isShown = !isShown;
}
