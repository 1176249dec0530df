/*
 * Each time the pop-up is enabled, the stored records are counted per class, the matching views
 * are switched on with their counts, and the same records go to MainController to be spawned. The
 * shown views are kept in list order, so the first and last of them decide on every scroll whether
 * the edge markers appear. Subscriptions last from enable to disable.
 */
#include "game/hud/TroopRemainManager.h"

#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/core/MainController.h"
#include "game/core/MainModel.h"
#include "game/hud/TroopRemainUI.h"

namespace {

// The views' order: Miner, Sword, Archer, Spear, Wizard, Giant.
int ViewOf(CharacterClass c) {
  // The result indexes both troopAmount and troopRemainUIs, so it must match the order of the
  // views. A class that gives -1 is left out of the counts, but its record is still handed on.
  switch (c) {
    case CharacterClass::Miner: return 0;
    case CharacterClass::Sword: return 1;
    case CharacterClass::Archer: return 2;
    case CharacterClass::Spear: return 3;
    case CharacterClass::Wizard: return 4;
    case CharacterClass::Giant: return 5;
    default: return -1;
  }
}

}  // namespace

void TroopRemainManager::OnEnable() {
  if (rc::Button* b = closeButton.Get()) subscriptions_ += b->onClick.Subscribe([this] { CloseOnClick(); });
  if (rc::ScrollRect* s = list.Get())
    subscriptions_ += s->onValueChanged.Subscribe([this](rc::Vector2) { OnScrollRectValueChanged(); });
  Fill();
}

void TroopRemainManager::OnDisable() { subscriptions_.Clear(); }

void TroopRemainManager::Fill() {
  // Stays false until the views are set, so a scroll event raised during filling is ignored; Fill
  // calls the handler itself at the end.
  allUILoaded = false;
  troopAmount.fill(0);
  activeItems.clear();
  std::optional<std::vector<RemainTroopData>> stored = MainModel::GetAllTroopRemainData();
  if (!stored) {
    for (auto& v : troopRemainUIs)
      if (TroopRemainUI* ui = v.Get()) ui->gameObject().SetActive(false);
    return;
  }
  remainTroopDatas = *stored;
  for (const RemainTroopData& r : remainTroopDatas)
    if (int v = ViewOf(r.characterClass); v >= 0) ++troopAmount[size_t(v)];
  for (size_t j = 0; j < troopRemainUIs.size(); ++j) {
    TroopRemainUI* ui = troopRemainUIs[j].Get();
    if (!ui) continue;
    // Two miners and three archers give {2, 0, 3, 0, 0, 0}: only view 2 is shown, with 3, yet all
    // five records are handed on.
    const bool shown = troopAmount[j] > 0 && j != 0;
    ui->gameObject().SetActive(shown);
    ui->UpdateInfor(troopAmount[j]);
    if (shown) activeItems.emplace_back(ui);
  }
  if (rc::ScrollRect* s = list.Get()) s->SetHorizontalNormalizedPosition(0.f);
  allUILoaded = true;
  OnScrollRectValueChanged();
  MainController::SpawnRemainTroop(remainTroopDatas);
}

void TroopRemainManager::OnScrollRectValueChanged() {
  if (!allUILoaded) return;
  rc::RectTransform* left = leftBorderPoint.Get();
  rc::RectTransform* right = rightBorderPoint.Get();
  if (activeItems.empty()) {
    if (left) left->gameObject().SetActive(false);
    if (right) right->gameObject().SetActive(false);
    return;
  }
  auto rectOf = [](const rc::Ref<TroopRemainUI>& v) {
    auto* rt = v ? v->GetComponent<rc::RectTransform>() : nullptr;
    return rt ? rt->GetWorldRect() : rc::Rect{};
  };
  const rc::Rect first = rectOf(activeItems.front()), last = rectOf(activeItems.back());
  // The left marker shows while the first view starts left of the marker's centre, the right one
  // while the last view ends beyond its own.
  if (left) left->gameObject().SetActive(first.x < left->GetWorldRect().Center().x);
  if (right) right->gameObject().SetActive(last.x + last.w > right->GetWorldRect().Center().x);
}

void TroopRemainManager::CloseOnClick() { MainController::CloseTroopRemainPopup(); }
