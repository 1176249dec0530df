// What a panel file costs: reading and checking the battle's overlay from disk (styles merged,
// variables filled), and building its objects from the checked file, as every battle does. The
// battle reads its files once and builds them anew for each battle.
#include <benchmark/benchmark.h>

#include "engine/assets/Assets.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Panels.h"

using namespace rc;

namespace {

void BM_PanelRead(benchmark::State& state) {
  Assets::SetRoot(Assets::DefaultRoot());
  const UiStyles styles = UiStyles::Load();
  for (auto _ : state) {
    PanelDefinition def = PanelDefinition::Load("battle-hud", styles);
    benchmark::DoNotOptimize(def.root.children.size());
  }
}
BENCHMARK(BM_PanelRead)->Unit(benchmark::kMicrosecond);

void BM_PanelBuild(benchmark::State& state) {
  Scene::ResetForTests();
  Assets::SetRoot(Assets::DefaultRoot());
  const PanelDefinition& def = Panels::Definition("battle-hud");
  size_t objects = 0;
  for (auto _ : state) {
    Panel& p = PanelBuilder::Build(def);
    objects = p.gameObject().GetComponentsInChildren<RectTransform>(true).size();
    state.PauseTiming();
    Scene::Clear();
    state.ResumeTiming();
  }
  state.counters["objects"] = double(objects);
  Scene::ResetForTests();
  Panels::ForgetCache();
}
BENCHMARK(BM_PanelBuild)->Unit(benchmark::kMicrosecond);

}  // namespace
