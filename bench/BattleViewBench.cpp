// What drawing a battle costs per frame without the display: both armies at their caps
// fighting in the middle of the field (the prepared "full-armies" battle on the shipped assets),
// the world's draw list filled and turned into triangles, then the interface's. The display's
// own rasterising is left out (see --report-frame-times for the whole frame in a window).
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/assets/Assets.h"
#include "engine/audio/Audio.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/input/InputQueue.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderBatch.h"
#include "engine/render/RenderHooks.h"
#include "engine/render/SceneDrawer.h"
#include "engine/render/Tessellator.h"
#include "game/app/GameBoot.h"
#include "game/battle/BattleScenario.h"
#include "game/battle/LevelScene.h"
#include "game/battle/PlayerController.h"
#include "game/core/MainModel.h"
#include "game/core/PlayerPrefController.h"

using namespace rc;

namespace {

// The battle is prepared once: filling both armies takes seconds of game time.
void PrepareFullBattle(int level, int width, int height) {
  Scene::ResetForTests();
  MainModel::ResetForTests();
  Assets::SetRoot(Assets::DefaultRoot());
  AppOptions options;
  options.headless = true;
  GameBoot::Boot(options, /*memoryStore=*/true);
  Input::Install();
  InputQueue::SetScreen(width, height, 96.f);
  Random::InitState(7);
  LevelScene::Register();
  LevelScene::view = LevelScene::View::Full;
  PlayerPrefController::SetLevel(level);
  Scene::LoadSceneImmediately(LevelScene::kName);
  Scene::CreateObject("Scenario")->AddComponent<BattleScenario>();
  for (int i = 0; i < 9 * 60; ++i) Scene::StepFrame(1.f / 60.f);  // the armies have met
  LevelScene::view = LevelScene::View::None;
}

void Finish() {
  Scene::ResetForTests();
  Audio::Shutdown();
  MainModel::ResetForTests();
}

void BM_BattleDraw(benchmark::State& state) {
  const int height = int(state.range(0)), width = height * 16 / 9;
  PrepareFullBattle(3, width, height);
  Camera* camera = Camera::main();
  if (!camera) {
    state.SkipWithError("no camera in the battle");
    Finish();
    return;
  }
  const Vector2 size{float(width), float(height)};
  const Rect viewport{0.f, 0.f, size.x, size.y};
  SceneDrawer drawer;
  Tessellator tessellator;
  DrawList world, overlay;
  RenderBatch batch;
  for (auto _ : state) {
    batch.Clear();
    drawer.Fill(world);
    tessellator.Tessellate(world, camera->ToScreen(size), batch, &viewport);
    RenderHooks::DrawOverlay(overlay, size);
    tessellator.Tessellate(overlay, ViewTransform{}, batch, &viewport);
    benchmark::DoNotOptimize(batch.indices.data());
  }
  auto* player = Scene::FindObjectOfType<PlayerController>();
  state.counters["drawables"] = double(drawer.lastOrder().size());
  state.counters["triangles"] = double(batch.TriangleCount());
  state.counters["playerSlots"] = double(player ? player->numberOfTroops : 0);
  Finish();
}
BENCHMARK(BM_BattleDraw)->Arg(720)->Arg(1080)->Unit(benchmark::kMillisecond);

}  // namespace
