// The battle core at work on the shipped assets: whole battles played by a scripted player
// (battle seconds per second of wall time), one frame of a crowded melee of swordsmen, and one
// frame with both armies at their troop caps fighting with every class.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/app/GameBoot.h"
#include "game/battle/Army.h"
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
#include "engine/storage/KeyValueStore.h"

namespace {

void BootOnce() {
  static bool booted = [] {
    rc::AppOptions options;
    options.headless = true;
    GameBoot::Boot(options, /*memoryStore=*/true);
    LevelScene::Register();
    return true;
  }();
  (void)booted;
}

void BM_BattleWholeFirstLevel(benchmark::State& state) {
  BootOnce();
  double battleSeconds = 0.0;
  for (auto _ : state) {
    BattleRunner::Options o;
    o.level = 0;
    o.seed = 1;
    o.policy = "miners-swords";
    rc::Json result = BattleRunner::Run(o);
    battleSeconds += result["seconds"].get<double>();
    benchmark::DoNotOptimize(result);
  }
  state.counters["battle_s_per_s"] = benchmark::Counter(battleSeconds, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BattleWholeFirstLevel)->Unit(benchmark::kMillisecond);

// `state.range(0)` swordsmen a side meet in the middle of the field; one frame is timed once the
// two lines are locked in melee.
void BM_BattleFrameOfAMelee(benchmark::State& state) {
  BootOnce();
  rc::Scene::ResetForTests();
  rc::Random::InitState(1);
  MainModel::playMode = PlayMode::Normal;
  PlayerPrefController::SetLevel(3);
  rc::Scene::LoadSceneImmediately(LevelScene::kName);
  auto* player = rc::Scene::FindObjectOfType<PlayerController>();
  auto* enemy = rc::Scene::FindObjectOfType<EnemyController>();
  const int perSide = int(state.range(0));
  for (Army* army : {static_cast<Army*>(player), static_cast<Army*>(enemy)}) {
    rc::GameObject* tpl = army->TemplateAt(GameConstant::TROOP_SWORD);
    for (int i = 0; i < perSide; ++i) {
      float x = army->IsPlayerSide() ? 14.f - 0.2f * float(i % 10) : 18.f + 0.2f * float(i % 10);
      rc::GameObject* obj = rc::Scene::Instantiate(tpl, {x, -3.5f + 0.45f * float(i % 10)}, &army->gameObject());
      auto* unit = obj->GetComponent<CharacterController2D>();
      unit->GetComponent<Health>()->healthPoints = 1e9f;  // nobody dies: the crowd stays the same
      unit->countedSlots = 1;
      army->SpawnedTroops().emplace_back(unit);
      army->numberOfTroops += 1;
    }
  }
  enemy->prepareTime = 1e9f;  // the enemy buys nothing more
  player->OnAttackButtonClicked();
  enemy->SetArmyStatus(ArmyStatus::Attack);
  for (int i = 0; i < 240; ++i) rc::Scene::StepFrame(1.f / 60.f);
  for (auto _ : state) rc::Scene::StepFrame(1.f / 60.f);
  state.counters["units"] = double(2 * perSide);
  rc::Scene::ResetForTests();
}
BENCHMARK(BM_BattleFrameOfAMelee)->Arg(25)->Arg(50)->Unit(benchmark::kMicrosecond);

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
    BootOnce();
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
  BootOnce();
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
