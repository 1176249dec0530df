/*
 * Pays gold to miners as their pickaxes enter the trigger, and retires the ore once its stock runs
 * out. Workers still listed then lose their target and slot, and those with room left look for
 * another ore. Separately, the trigger keeps units drawn in front of or behind the ore while they
 * overlap it.
 */
#include "game/units/GoldOre.h"

#include <algorithm>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "game/units/CharacterController2D.h"
#include "game/units/Miner.h"

void GoldOre::Awake() {
  leftSlot_ = gameObject().Find("leftSlot");
  rightSlot_ = gameObject().Find("rightSlot");
}

void GoldOre::Start() {
  remainingGold = amount;
  isLSAvailable = isRSAvailable = true;
}

void GoldOre::RemoveWorker(Miner* m) {
  // Also sweeps out references whose miner no longer exists.
  std::erase_if(workers, [m](const rc::Ref<Miner>& r) { return r.Get() == m || !r; });
}

void GoldOre::OnTriggerEnter2D(rc::Collider2D& other) {
  if (other.gameObject().tag != "Pick axe" || exhausted) return;
  auto* miner = other.gameObject().GetComponentInParent<Miner>();
  auto* unit = other.gameObject().GetComponentInParent<CharacterController2D>();
  if (!miner || !unit || unit->IsDead()) return;
  miner->TakeGold(20);
  if (miner->IsFull()) RemoveWorker(miner);
  // Each hit pays a full 20: a stock of 50 goes 30, 10, -10 and ends on the third.
  remainingGold -= 20;
  if (remainingGold <= 0) {
    exhausted = true;
    if (rc::GameObject* picture = gameObject().GetChild(0)) picture->SetActive(false);
    if (auto* box = GetComponent<rc::BoxCollider2D>()) box->SetEnabled(false);
    // Iterating over a copy keeps the loop valid if freeing slots or choosing ores changes
    // workers.
    std::vector<rc::Ref<Miner>> list = workers;
    for (auto& ref : list) {
      Miner* m = ref.Get();
      if (!m || !m->unit()) continue;
      m->unit()->SetTarget(nullptr);
      m->FreeMiningSlot();
      if (!m->IsFull()) {
        m->ChooseOre(false);
        m->unit()->bodyState = BodyState::None;
      }
    }
    return;
  }
  // With an amount of 300, 100 left is not yet depleted, but 80 is.
  if (remainingGold < amount / 3) depleted = true;
}

namespace {
rc::SkeletonAnimation* SkeletonOf(rc::Collider2D& other) {
  auto* unit = other.gameObject().GetComponent<CharacterController2D>();
  return unit ? unit->GetSkeleton() : nullptr;
}
}  // namespace

void GoldOre::OnTriggerStay2D(rc::Collider2D& other) {
  // Units above the ore are drawn behind it, the others in front.
  auto* skeleton = SkeletonOf(other);
  if (!skeleton) return;
  // At y 2.5 the base is 102, so units draw at 52 behind or 152 in front.
  float oreOrder = float(int(transform().position().y) + 100);
  bool behind = other.gameObject().transform.position().y > transform().position().y + 0.8f;
  skeleton->sortingOrder = int(oreOrder) + (behind ? -50 : 50);
}

void GoldOre::OnTriggerExit2D(rc::Collider2D& other) {
  if (auto* skeleton = SkeletonOf(other)) skeleton->sortingOrder = 100;
}
