#include "game/sim/PlayerPolicy.h"

#include <algorithm>

#include "game/battle/EnemyController.h"
#include "game/battle/PlayerController.h"
#include "game/core/GameConstant.h"
#include "game/core/GameExtension.h"
#include "game/sim/IdlePolicy.h"
#include "game/sim/MinersSwordsPolicy.h"
#include "game/units/CharacterController2D.h"

std::unique_ptr<PlayerPolicy> PlayerPolicy::Create(const std::string& name, unsigned seed) {
  (void)seed;
  if (name == "idle") return std::make_unique<IdlePolicy>();
  if (name == "miners-swords") return std::make_unique<MinersSwordsPolicy>();
  return nullptr;
}

std::vector<std::string> PlayerPolicy::Names() { return {"idle", "miners-swords"}; }

bool PlayerPolicy::TryBuy(const BattleView& view, int troopType) {
  PlayerController& p = view.player;
  if (std::find(view.lockedButtons.begin(), view.lockedButtons.end(), troopType) != view.lockedButtons.end())
    return false;
  if (p.GetCost(troopType) > p.GetCoins()) return false;
  if (p.GetNumberOfTroop() + GameConstant::TroopSlotsOfIndex(troopType) > GameConstant::MAX_TROOP) return false;
  p.BuyTroop(troopType);
  return true;
}

bool PlayerPolicy::Press(const BattleView& view, int order) {
  PlayerController& p = view.player;
  switch (order) {
    case 0: if (!p.defendInteractable) return false; p.OnDefenceButtonClicked(); return true;
    case 1: if (!p.attackInteractable) return false; p.OnAttackButtonClicked(); return true;
    case 2: if (!p.backInteractable) return false; p.OnBackButtonClicked(); return true;
    default: return false;
  }
}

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
