// Skeleton costs per frame: advancing a battlefield of rigs and posing them, and drawing them.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonAnimationSystem.h"
#include "engine/anim/SkeletonData.h"
#include "engine/core/Scene.h"
#include "engine/render/DrawList.h"

using namespace rc;

namespace {

constexpr float kFrame = 1.f / 60.f;

/// A 20-bone rig (a branching tree, as limbs branch off a body) whose looped animation keys
/// every bone's rotation with five eased keys, the root's translation, and carries an event.
std::shared_ptr<const SkeletonData> TwentyBoneRig() {
  // Three JSON fragments grow side by side, one entry per bone, and are joined into a single
  // document at the end. The first entry of each goes without a leading comma.
  std::string bones, timelines, slots;
  for (int i = 0; i < 20; ++i) {
    std::string name = "b" + std::to_string(i);
    // Bone i hangs from bone (i - 1) / 2, a binary tree in which a parent is listed before its
    // children: b1 and b2 sit on b0, and b19 reaches the root through b9, b4 and b1. The root gets
    // no parent, offset or rotation.
    bones += (i ? "," : "") + std::string("{\"name\":\"") + name + "\"" +
             (i ? ",\"parent\":\"b" + std::to_string((i - 1) / 2) + "\",\"x\":0.3,\"rotation\":" + std::to_string(i * 7)
                : std::string()) +
             ",\"length\":0.3}";
    slots += (i ? "," : "") + std::string("{\"name\":\"") + name + "\",\"bone\":\"" + name +
             "\",\"attachment\":\"l\",\"attachments\":{\"l\":{\"type\":\"line\",\"to\":[0.3,0],\"width\":0.09}}}";
    std::string keys;
    // Keys fall at 0, 0.2, 0.4, 0.6 and 0.8 and swing 20 degrees to either side of i: bone 3 goes
    // -17, 23, -17, 23, -17. The first and last values match, so the loop closes without a jump.
    for (int k = 0; k < 5; ++k)
      keys += (k ? "," : "") + std::string("{\"time\":") + std::to_string(k * 0.2f) +
              ",\"value\":" + std::to_string((k % 2 ? 20 : -20) + i) + ",\"curve\":\"inOutSine\"}";
    timelines += (i ? "," : "") + std::string("\"") + name + "\":{\"rotate\":[" + keys + "]" +
                 (i == 0 ? ",\"translate\":[{\"time\":0,\"value\":[0,0]},{\"time\":0.5,\"value\":[0,-0.05]},"
                           "{\"time\":0.8,\"value\":[0,0]}]"
                         : "") +
                 "}";
  }
  std::string json = "{\"bones\":[" + bones + "],\"slots\":[" + slots + "],\"animations\":{\"cycle\":{\"bones\":{" +
                     timelines + "},\"events\":[{\"time\":0.4,\"name\":\"step\"}]}}}";
  return SkeletonData::FromJson(json, "bench-rig.json");
}

// The rigs share the one `data`, but each has its own component and clock. Use the returned
// pointers only until the scene is reset.
std::vector<SkeletonAnimation*> Battlefield(const std::shared_ptr<const SkeletonData>& data, const char* animation,
                                            int count) {
  std::vector<SkeletonAnimation*> rigs;
  for (int i = 0; i < count; ++i) {
    GameObject* go = Scene::CreateObject("unit");
    go->transform.localPosition = {float(i % 40) * 0.5f, float(i / 40) * -0.5f, 0};
    auto* s = go->AddComponent<SkeletonAnimation>();
    s->SetSkeletonData(data);
    s->SetAnimation(0, animation, true);
    s->flipX = i % 2 == 1;
    s->Advance(float(i) * 0.013f);  // out of step, as a real army is
    rigs.push_back(s);
  }
  return rigs;
}

void Run(benchmark::State& state, const std::shared_ptr<const SkeletonData>& data, const char* animation) {
  Scene::ResetForTests();
  std::vector<SkeletonAnimation*> rigs = Battlefield(data, animation, int(state.range(0)));
  // Declared before the subscriptions because their callbacks hold a reference to it. Battlefield
  // has already moved the rigs to their offsets, so events passed on the way there are not
  // counted.
  int events = 0;
  std::vector<Subscription> subs;
  for (SkeletonAnimation* s : rigs)
    subs.push_back(s->onEvent.Subscribe([&](const std::string&, const AnimationEvent&) { ++events; }));
  SkeletonAnimationSystem& system = SkeletonAnimationSystem::Instance();
  for (auto _ : state) {
    system.Advance(kFrame);
    for (SkeletonAnimation* s : rigs) benchmark::DoNotOptimize(&s->ComputeWorldPose());
  }
  state.counters["rigs"] = double(rigs.size());
  // A total over the whole run, so it grows with the iteration count and is not a per-frame
  // figure.
  state.counters["events"] = double(events);
  // Dropped before the reset, while the components they were made on still exist.
  subs.clear();
  Scene::ResetForTests();
}

// The rig is built as an argument, before Run enters its timed loop, so building and parsing the
// JSON stays out of the result.
void BM_SkeletonUpdate(benchmark::State& state) { Run(state, TwentyBoneRig(), "cycle"); }
// One iteration covers the whole battlefield, so the reported time is for 200 rigs, not one.
BENCHMARK(BM_SkeletonUpdate)->Arg(200)->Unit(benchmark::kMicrosecond);

// The shipped figure walking (18 bones, fewer keys per bone than the synthetic rig).
void BM_StickmanUpdate(benchmark::State& state) { Run(state, SkeletonData::Load("stickman"), "walk"); }
BENCHMARK(BM_StickmanUpdate)->Arg(200)->Unit(benchmark::kMicrosecond);

// Posing and emitting 200 walking figures into a draw list that has reached its size.
void BM_StickmanDraw(benchmark::State& state) {
  Scene::ResetForTests();
  std::vector<SkeletonAnimation*> rigs = Battlefield(SkeletonData::Load("stickman"), "walk", int(state.range(0)));
  SkeletonAnimationSystem& system = SkeletonAnimationSystem::Instance();
  DrawList list;
  for (auto _ : state) {
    system.Advance(kFrame);
    list.Clear();
    for (SkeletonAnimation* s : rigs) s->Draw(list);
    benchmark::DoNotOptimize(list.commands().data());
  }
  state.counters["commands"] = double(list.commands().size());
  Scene::ResetForTests();
}
BENCHMARK(BM_StickmanDraw)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
