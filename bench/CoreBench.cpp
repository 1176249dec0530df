// Costs of the engine's core: one frame of many scripted objects, one committed save write,
// and one frame of many tweens.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/tween/Tweens.h"

using namespace rc;

namespace {

// A little work per frame, like a unit walking its lane.
class Walker : public Component {
  RC_COMPONENT(Walker)
 public:
  float speed = 1.f;
  void Update() override {
    // The turn comes only after the limit is passed. With equal frame times the next step is as
    // long as the one that overshot, so it brings the walker back inside instead of flipping it
    // again.
    Vector3& p = transform().localPosition;
    p.x += speed * Time::deltaTime();
    if (p.x > 20.f || p.x < -20.f) speed = -speed;
  }
};

void BM_ObjectFrame(benchmark::State& state) {
  Scene::ResetForTests();
  const int n = int(state.range(0));
  for (int i = 0; i < n; ++i) {
    GameObject* o = Scene::CreateObject("walker");
    // Starts run from -20 (i = 0) to 19 (i = 39), all inside the turning limits.
    o->transform.localPosition = {float(i % 40) - 20.f, 0.f, 0.f};
    o->AddComponent<Walker>()->speed = 0.5f + float(i % 7) * 0.25f;
  }
  Scene::StepFrame(1.f / 60.f);  // Start runs here, outside the measurement
  for (auto _ : state) Scene::StepFrame(1.f / 60.f);
  state.SetItemsProcessed(state.iterations() * n);
  Scene::ResetForTests();
}
BENCHMARK(BM_ObjectFrame)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_StoreSet(benchmark::State& state) {
  // mkdtemp overwrites the six X's in place, so dir must be a writable string and names the real
  // folder afterwards.
  std::string dir = (std::filesystem::temp_directory_path() / "ridgecrown-bench-XXXXXX").string();
  if (!mkdtemp(dir.data())) {
    state.SkipWithError("no temporary folder");
    return;
  }
  {
    // The inner block destroys the store before its folder is removed.
    auto store = OpenSqliteStore(dir + "/bench.db");
    int i = 0;
    // The value grows each time, so no write repeats the one before.
    for (auto _ : state) store->SetInt("gold", ++i);
  }
  std::error_code ec;
  // The error_code overload keeps a failed clean-up from throwing.
  std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_StoreSet)->Unit(benchmark::kMicrosecond);

void BM_TweenFrame(benchmark::State& state) {
  Scene::ResetForTests();
  const int n = int(state.range(0));
  for (int i = 0; i < n; ++i) {
    GameObject* o = Scene::CreateObject("popup");
    // Endless loops keep all n tweens running however many iterations are timed; durations vary
    // from 0.5 to 0.9 s.
    Tweens::MoveY(o->transform, 3.f, 0.5f + float(i % 5) * 0.1f).SetEase(Ease::OutBack).SetLoops(-1, LoopType::Yoyo);
  }
  Scene::StepFrame(1.f / 60.f);
  for (auto _ : state) Scene::StepFrame(1.f / 60.f);
  state.SetItemsProcessed(state.iterations() * n);
  Tweens::KillAll();
  Scene::ResetForTests();
}
BENCHMARK(BM_TweenFrame)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
