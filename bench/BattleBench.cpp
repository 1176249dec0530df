// The battle core at work on the shipped assets: a whole first level played by the scripted
// player (battle seconds per second of wall time), and one frame of a crowded fight.
#include <benchmark/benchmark.h>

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

}  // namespace
