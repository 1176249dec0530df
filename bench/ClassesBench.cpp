// The cost of a battle frame with every fighting class at work, on the shipped assets: both
// armies meet in the middle of the field, arrows fly, giants stomp, wizards cast and summon and
// healers heal. Nobody dies and the statues hold, so the frame stays in its steady state.
#include "engine/app/BuildPaths.h"
#include <benchmark/benchmark.h>

#include "engine/assets/Assets.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "game/app/GameBoot.h"
#include "game/battle/EnemyController.h"
#include "game/battle/GameController.h"
#include "game/battle/LevelScene.h"
#include "game/battle/PlayerController.h"
#include "game/core/GameConstant.h"
#include "game/core/MainModel.h"
#include "game/core/PlayerPrefController.h"
#include "game/units/CharacterController2D.h"
#include "game/units/Health.h"

namespace {

constexpr float kFrame = 1.f / 60.f;

// Sword, spear, archer, wizard and giant for both sides, and a healer for the player.
constexpr int kTroops[] = {GameConstant::TROOP_SWORD, GameConstant::TROOP_SPEAR, GameConstant::TROOP_ARCHER,
                           GameConstant::TROOP_WIZARD, GameConstant::TROOP_GIANT, 7};

void Place(Army& army, int troopIndex, rc::Vector3 at) {
  rc::GameObject* tpl = army.TemplateAt(troopIndex);
  if (!tpl) return;
  rc::GameObject* obj = rc::Scene::Instantiate(tpl, at, &army.gameObject());
  auto* unit = obj->GetComponent<CharacterController2D>();
  unit->GetHealth()->healthPoints = 1e9f;
  army.SpawnedTroops().emplace_back(unit);
}

void BM_BattleFrameAllClasses(benchmark::State& state) {
  rc::Log::Init("error");
  rc::Assets::SetRoot(rc::BuildPaths::SourceAssets());
  rc::Scene::ResetForTests();
  MainModel::ResetForTests();
  rc::Random::InitState(1);
  rc::AppOptions options;
  options.headless = true;
  GameBoot::Boot(options, /*memoryStore=*/true);
  LevelScene::Register();
  PlayerPrefController::SetLevel(12);
  rc::Scene::LoadSceneImmediately(LevelScene::kName);
  rc::Scene::StepFrame(kFrame);
  auto* player = rc::Scene::FindObjectOfType<PlayerController>();
  auto* enemy = rc::Scene::FindObjectOfType<EnemyController>();
  enemy->prepareTime = 1e9f;  // only the placed units fight
  for (Health* h : rc::Scene::FindObjectsOfType<Health>()) h->immortal = true;  // the statues

  const int perSide = int(state.range(0));
  for (int i = 0; i < perSide; ++i) {
    const float y = GameConstant::MIN_Y + 4.5f * float(i % 10) / 10.f;
    const size_t kind = size_t(i) % std::size(kTroops);
    Place(*player, kTroops[kind], {12.f - 0.3f * float(i / 10), y, 0.f});
    Place(*enemy, kTroops[kind] == 7 ? GameConstant::TROOP_SWORD : kTroops[kind], {20.f + 0.3f * float(i / 10), y, 0.f});
  }
  player->OnAttackButtonClicked();
  enemy->SetArmyStatus(ArmyStatus::Attack);
  for (int i = 0; i < 600; ++i) rc::Scene::StepFrame(kFrame);  // engaged, summons made

  for (auto _ : state) rc::Scene::StepFrame(kFrame);
  state.SetItemsProcessed(state.iterations() * 2 * perSide);
  state.counters["units"] = double(rc::Scene::FindObjectsOfType<CharacterController2D>().size());

  rc::Scene::ResetForTests();
  rc::Audio::Shutdown();
  GameController::isPause = false;
  MainModel::ResetForTests();
}
BENCHMARK(BM_BattleFrameAllClasses)->Arg(10)->Arg(40)->Unit(benchmark::kMicrosecond);

}  // namespace
