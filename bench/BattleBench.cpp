// Costs of the battle itself on the shipped assets: one 60 Hz frame with both armies at their
// troop caps fighting in the middle of the field, and whole level-10 battles under the
// balanced policy (reported as battle seconds simulated per wall second).
#include <benchmark/benchmark.h>

#include <algorithm>

#include "engine/app/AppOptions.h"
#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/storage/KeyValueStore.h"
#include "game/app/GameBoot.h"
#include "game/battle/EnemyController.h"
#include "game/battle/GameController.h"
#include "game/battle/LevelScene.h"
#include "game/battle/PlayerController.h"
#include "game/core/GameConstant.h"
#include "game/core/MainModel.h"
#include "game/core/PlayerPrefController.h"
#include "game/sim/BattleRunner.h"
#include "game/units/CharacterController2D.h"
#include "game/units/Health.h"
#include "game/units/Statue.h"

namespace {

void BootShipped() {
  rc::Log::Init("error");
  rc::Assets::SetRoot(RIDGECROWN_SOURCE_ASSETS);
  rc::AppOptions o;
  o.headless = true;
  GameBoot::Boot(o, /*memoryStore=*/true);
  LevelScene::Register();
}

// A full army: 50 troop slots of every buyable class, by troop index.
constexpr int kArmy[GameConstant::NUMBER_OF_TROOP_TYPES] = {/*Sword*/ 14, /*Wizard*/ 2, /*Spear*/ 4,
                                                            /*Miner*/ 4,  /*Archer*/ 10, /*Giant*/ 2};

int Alive(const std::vector<rc::Ref<CharacterController2D>>& units, CharacterClass c) {
  int n = 0;
  for (auto& ref : units)
    if (CharacterController2D* u = ref.Get(); u && !u->IsDead() && !u->isClone && u->characterClass == c) ++n;
  return n;
}

// Both armies at their caps, ordered to attack each other, with statues that cannot fall.
class FullBattle {
 public:
  FullBattle() {
    BootShipped();
    rc::Scene::Clear();
    rc::Time::ResetForTests();
    rc::Random::InitState(7);
    PlayerPrefController::SetStore(rc::CreateMemoryStore());
    MainModel::LoadPlayerValues();
    PlayerPrefController::SetLevel(20);
    rc::Scene::LoadSceneImmediately(LevelScene::kName);
    player = rc::Scene::FindObjectOfType<PlayerController>();
    enemy = rc::Scene::FindObjectOfType<EnemyController>();
    rc::Scene::StepFrame(1.f / 60.f);  // every Start has run: the enemy has its script now
    enemy->enemySpawnerConfig.reset();  // this battle is filled by hand, not by the script
    enemy->prepareTime = 0.f;
    for (Statue* s : rc::Scene::FindObjectsOfType<Statue>())
      if (Health* h = s->GetComponent<Health>()) h->immortal = true;
    TopUp();
    // Let everybody walk out and meet.
    player->OnAttackButtonClicked();
    enemy->SetArmyStatus(ArmyStatus::Attack);
    for (int f = 0; f < 60 * 20; ++f) {
      rc::Scene::StepFrame(1.f / 60.f);
      if (f % 30 == 0) TopUp();
    }
  }
  ~FullBattle() { rc::Scene::Clear(); }

  /// Replaces the fallen, so both armies stay at their caps.
  void TopUp() {
    for (int t = 0; t < GameConstant::NUMBER_OF_TROOP_TYPES; ++t) {
      CharacterClass c = GameConstant::TroopIndexToClass(t);
      // One unit per call: the spawn routine places its first unit at once.
      for (int i = Alive(player->spawnedTroops, c); i < kArmy[t]; ++i) {
        if (player->GetNumberOfTroop() + GameConstant::TroopSlotsOfIndex(t) > GameConstant::MAX_TROOP) break;
        player->StartSupportSpawn(t, 1, true);
      }
      enemy->coins = 1e9f;
      for (int i = Alive(enemy->enemySpawnedTroops, c); i < kArmy[t]; ++i)
        if (!enemy->SpawnTroop(c)) break;
    }
  }

  PlayerController* player = nullptr;
  EnemyController* enemy = nullptr;
};

void BM_BattleFrame(benchmark::State& state) {
  FullBattle battle;
  int frames = 0;
  long hits = 0;
  rc::Subscription counting = Health::damageEvent().Subscribe([&](Health&, CharacterController2D*, float) { ++hits; });
  for (auto _ : state) {
    rc::Scene::StepFrame(1.f / 60.f);
    if (++frames % 30 == 0) {
      state.PauseTiming();
      battle.TopUp();
      state.ResumeTiming();
    }
  }
  state.counters["hits_per_frame"] = double(hits) / double(std::max(frames, 1));
  state.counters["player_slots"] = double(battle.player->GetNumberOfTroop());
  state.counters["enemy_slots"] = double(battle.enemy->GetNumberOfTroop());
}
BENCHMARK(BM_BattleFrame)->Name("BM_BattleFrame/max")->Unit(benchmark::kMillisecond);

// Whole battles of level 10 under the balanced policy, a new seed each time.
void BM_BattleLevel10(benchmark::State& state) {
  BootShipped();
  BattleRunner::Options o;
  o.level = 10;
  o.policy = "balanced";
  double battleSeconds = 0.0;
  for (auto _ : state) {
    rc::Json result = BattleRunner::Run(o);
    battleSeconds += result["seconds"].get<double>();
    ++o.seed;
  }
  state.counters["battle_s_per_s"] = benchmark::Counter(battleSeconds, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BattleLevel10)->Name("BM_Battle/level10_balanced")->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
