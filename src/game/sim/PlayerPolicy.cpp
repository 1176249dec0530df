/*
 * Gives scripted players their senses and their hands. Act implementations read the battle through
 * the counting and strength helpers, then buy or press through the Try and Press helpers, which
 * check the rules before they touch the controller. The helpers keep no state of their own; a
 * policy's clock is passed in by reference. Create maps a name to a new policy, so its clocks
 * start afresh.
 */
#include "game/sim/PlayerPolicy.h"

#include <algorithm>
#include <cmath>

#include "game/battle/EnemyController.h"
#include "game/battle/PlayerController.h"
#include "game/core/GameConstant.h"
#include "game/sim/AllClassesPolicy.h"
#include "game/sim/BalancedPolicy.h"
#include "game/sim/IdlePolicy.h"
#include "game/sim/MinersSwordsPolicy.h"
#include "game/sim/RandomPolicy.h"
#include "game/sim/RushPolicy.h"
#include "game/sim/TurtlePolicy.h"
#include "game/units/CharacterController2D.h"
#include "game/units/Health.h"

std::unique_ptr<PlayerPolicy> PlayerPolicy::Create(const std::string& name, uint64_t seed) {
  if (name == "idle") return std::make_unique<IdlePolicy>();
  if (name == "miners-swords") return std::make_unique<MinersSwordsPolicy>();
  if (name == "all-classes") return std::make_unique<AllClassesPolicy>();
  if (name == "rush") return std::make_unique<RushPolicy>();
  if (name == "turtle") return std::make_unique<TurtlePolicy>();
  if (name == "balanced") return std::make_unique<BalancedPolicy>();
  if (name == "random") return std::make_unique<RandomPolicy>(seed);
  return nullptr;
}

// Must be kept in step with the names Create accepts.
std::vector<std::string> PlayerPolicy::Names() {
  return {"idle", "miners-swords", "all-classes", "rush", "turtle", "balanced", "random"};
}

// The next time counts from the look that was granted, not from a fixed grid. With an interval of
// 0.25, a look at 1.00 blocks further ones until 1.25.
bool PlayerPolicy::Ready(const BattleView& view, float& nextAt, float interval) {
  if (view.seconds < nextAt) return false;
  nextAt = view.seconds + interval;
  return true;
}

bool PlayerPolicy::IsAvailable(const BattleView& view, int troopType) {
  // The range check comes first, so that an index such as -1 never reaches the template lookup.
  if (troopType < 0 || troopType >= GameConstant::NUMBER_OF_TROOP_TYPES) return false;
  if (std::find(view.lockedButtons.begin(), view.lockedButtons.end(), troopType) != view.lockedButtons.end())
    return false;
  return view.player.TemplateAt(troopType) != nullptr;
}

bool PlayerPolicy::CanBuy(const BattleView& view, int troopType) {
  if (!IsAvailable(view, troopType)) return false;
  PlayerController& p = view.player;
  if (p.GetCost(troopType) > p.GetCoins()) return false;
  // Large units may take several slots, so the slots are added rather than one unit; reaching the
  // cap exactly is allowed.
  return p.GetNumberOfTroop() + GameConstant::TroopSlotsOfIndex(troopType) <= GameConstant::MAX_TROOP;
}

bool PlayerPolicy::TryBuy(const BattleView& view, int troopType) {
  if (!CanBuy(view, troopType)) return false;
  view.player.BuyTroop(troopType);
  return true;
}

bool PlayerPolicy::TryRefund(const BattleView& view, int troopType) {
  if (Queued(view, troopType) == 0) return false;
  view.player.RefundTroop(troopType);
  return true;
}

bool PlayerPolicy::CanPress(const BattleView& view, int order) {
  PlayerController& p = view.player;
  switch (order) {
    case kDefence: return view.defenceAndBackShown && p.defendInteractable;
    case kAttack: return p.attackInteractable;
    case kBack: return view.defenceAndBackShown && p.backInteractable;
    default: return false;
  }
}

// CanPress has already turned down unknown orders, so the default case can only be kBack.
bool PlayerPolicy::Press(const BattleView& view, int order) {
  if (!CanPress(view, order)) return false;
  PlayerController& p = view.player;
  switch (order) {
    case kDefence: p.OnDefenceButtonClicked(); break;
    case kAttack: p.OnAttackButtonClicked(); break;
    default: p.OnBackButtonClicked(); break;
  }
  return true;
}

// References to units that are gone yield null and are skipped, as are the dead still in the list.
// Clones are counted under their class here, although the fighter counts leave them out.
int PlayerPolicy::CountAlive(const BattleView& view, int troopType) {
  CharacterClass c = GameConstant::TroopIndexToClass(troopType);
  int n = 0;
  for (auto& ref : view.player.spawnedTroops)
    if (CharacterController2D* u = ref.Get(); u && !u->IsDead() && u->characterClass == c) ++n;
  return n;
}

int PlayerPolicy::Queued(const BattleView& view, int troopType) {
  return int(std::count(view.player.troopTypeToSpawn.begin(), view.player.troopTypeToSpawn.end(), troopType));
}

namespace {
bool IsFighter(const CharacterController2D& u) {
  return !u.IsDead() && !u.isClone && u.characterClass != CharacterClass::Miner &&
         u.characterClass != CharacterClass::Archer_Tower;
}

int Fighters(const std::vector<rc::Ref<CharacterController2D>>& units) {
  int n = 0;
  for (auto& ref : units)
    if (CharacterController2D* u = ref.Get(); u && IsFighter(*u)) ++n;
  return n;
}

// Sums the strength of fighters whose x is at most nearX. For the enemy that means those who have
// come at least that close to the player's statue.
float Strength(const std::vector<rc::Ref<CharacterController2D>>& units, float nearX) {
  float sum = 0.f;
  for (auto& ref : units) {
    CharacterController2D* u = ref.Get();
    if (!u || !IsFighter(*u) || u->transform().position().x > nearX) continue;
    sum += PlayerPolicy::UnitStrength(*u);
  }
  return sum;
}
}  // namespace

// A unit with 80 hit points, 10 damage, speed 1 and duration 0.5 deals 20 a second and scores
// sqrt(80 x 20) = 40. The floor of 0.1 on the duration avoids dividing by zero, and the clamps at
// 0 keep the root defined. A unit without Health scores 0.
float PlayerPolicy::UnitStrength(const CharacterController2D& unit) {
  const Health* h = unit.GetHealth();
  float hp = h ? std::max(h->healthPoints, 0.f) : 0.f;
  float perSecond = unit.damage * std::max(unit.attackSpeed, 0.f) / std::max(unit.attackDuration, 0.1f);
  return std::sqrt(hp * std::max(perSecond, 0.f));
}

int PlayerPolicy::PlayerFighters(const BattleView& view) { return Fighters(view.player.spawnedTroops); }
int PlayerPolicy::EnemyFighters(const BattleView& view) {
  return view.enemy ? Fighters(view.enemy->enemySpawnedTroops) : 0;
}
float PlayerPolicy::PlayerStrength(const BattleView& view, float nearX) {
  return Strength(view.player.spawnedTroops, nearX);
}
float PlayerPolicy::EnemyStrength(const BattleView& view, float nearX) {
  // Without an enemy controller the strength is 0, so callers need no check of their own.
  return view.enemy ? Strength(view.enemy->enemySpawnedTroops, nearX) : 0.f;
}

float PlayerPolicy::DefenceLineX(const BattleView& view) {
  rc::GameObject* d = view.player.defencePos.Get();
  // Falls back to 0 when the marker object is gone.
  return d ? d->transform.position().x : 0.f;
}
