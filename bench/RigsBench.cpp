// Per-frame cost of a battlefield of the shipped troop rigs: 200 figures of mixed classes, each
// in its move or attack animation, advanced and posed (update), and drawn into a draw list.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonAnimationSystem.h"
#include "engine/anim/SkeletonData.h"
#include "engine/core/Scene.h"
#include "engine/render/DrawList.h"

using namespace rc;

namespace {

// Both benchmarks step the system by this fixed sixtieth of a second, so the animation time they
// cover depends on the iteration count and not on the speed of the machine.
constexpr float kFrame = 1.f / 60.f;

// One row of kArmy. The three names belong together: the rig is loaded by name, then the animation
// and skin are set by name on that same figure.
struct Troop {
  const char* rig;
  const char* animation;
  const char* skin;
};

// Roughly an army's mix: mostly soldiers, some ranged, a few big ones.
const Troop kArmy[] = {
    {"sword", "run_30fr", "black_2"},   {"sword", "stab", "red_1"},       {"spear", "run_30fr", "black_3"},
    {"spear", "low_stab", "red_0"},     {"miner", "attack", "black_1"},   {"miner", "go_back", "red_2"},
    {"archer", "attack_2", "black_2"},  {"archer", "run_30fr", "red_3"},  {"wizard", "walk", "black_1"},
    {"healer", "attack", "red_2"},      {"giant", "attack_2", "black_3"}, {"sword", "jump_attack", "black_0"},
    {"spear_king", "stab", "black_legend"}, {"giant_king", "walk", "red_3"},
    {"archer_tower", "attack_2", "tower_black_2"}, {"wizard", "magic_attack", "red_3"},
};

std::vector<SkeletonAnimation*> Army(int count) {
  std::vector<SkeletonAnimation*> units;
  for (int i = 0; i < count; ++i) {
    // The sixteen rows repeat in order, so unit 17 takes row 1. With 200 units the first eight
    // rows appear 13 times and the rest 12.
    const Troop& t = kArmy[size_t(i) % std::size(kArmy)];
    GameObject* go = Scene::CreateObject(t.rig);
    // Forty units fill a row before the next one starts below it: unit 85 is column 5 of row 2, at
    // (2.5, -0.8). The integer division has to happen before the cast.
    go->transform.localPosition = {float(i % 40) * 0.5f, float(i / 40) * -0.4f, 0};
    auto* s = go->AddComponent<SkeletonAnimation>();
    s->SetSkeletonData(SkeletonData::Load(t.rig));
    s->SetSkin(t.skin);
    s->SetAnimation(0, t.animation, true);
    s->flipX = i % 2 == 1;
    s->Advance(float(i) * 0.013f);  // out of step, as a real army is
    units.push_back(s);
  }
  return units;
}

void BM_RigsUpdate(benchmark::State& state) {
  Scene::ResetForTests();
  std::vector<SkeletonAnimation*> units = Army(int(state.range(0)));
  SkeletonAnimationSystem& system = SkeletonAnimationSystem::Instance();
  size_t bones = 0;
  for (SkeletonAnimation* s : units) bones += s->skeletonData()->bones.size();
  for (auto _ : state) {
    system.Advance(kFrame);
    // Handing over the address of the returned pose keeps the compiler from discarding the work as
    // unused.
    for (SkeletonAnimation* s : units) benchmark::DoNotOptimize(&s->ComputeWorldPose());
  }
  state.counters["rigs"] = double(units.size());
  state.counters["bones/rig"] = double(bones) / double(units.size());
  Scene::ResetForTests();
}
BENCHMARK(BM_RigsUpdate)->Arg(200)->Unit(benchmark::kMicrosecond);

void BM_RigsDraw(benchmark::State& state) {
  Scene::ResetForTests();
  std::vector<SkeletonAnimation*> units = Army(int(state.range(0)));
  SkeletonAnimationSystem& system = SkeletonAnimationSystem::Instance();
  DrawList list;
  for (auto _ : state) {
    system.Advance(kFrame);
    // Emptied each frame, so the counter below reports the commands of the last frame rather than
    // a running total.
    list.Clear();
    for (SkeletonAnimation* s : units) s->Draw(list);
    benchmark::DoNotOptimize(list.commands().data());
  }
  state.counters["commands"] = double(list.commands().size());
  Scene::ResetForTests();
}
BENCHMARK(BM_RigsDraw)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
