// The physics step of a crowded battle: soldiers on dynamic bodies with sensor capsules, walking
// through each other in a lane 40 x 5 units, one 50 Hz step plus its trigger dispatch per
// iteration. Target: 0.5 ms for 200 soldiers (BM_PhysicsStep/200). BM_PhysicsStepWithRanges adds
// a sensing circle of radius 1 on each soldier's body, which about triples the overlaps.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace {

using namespace rc;

// Counts what a soldier's sensing would see.
class ContactCounter : public Component {
  RC_COMPONENT(ContactCounter)
 public:
  static inline long calls = 0;
  void OnTriggerEnter2D(Collider2D&) override { ++calls; }
  void OnTriggerStay2D(Collider2D&) override { ++calls; }
  void OnTriggerExit2D(Collider2D&) override { ++calls; }
};

void RunLane(benchmark::State& state, bool withRanges) {
  Scene::ResetForTests();
  Random::InitState(7);
  const int count = int(state.range(0));
  std::vector<GameObject*> soldiers;
  for (int i = 0; i < count; ++i) {
    GameObject* go = Scene::CreateObject("soldier");
    go->transform.localPosition = {Random::Range(0.f, 40.f), Random::Range(0.f, 5.f), 0.f};
    float depth = 1.f - go->transform.localPosition.y * 0.04f;  // drawn smaller farther up the lane
    go->transform.localScale = {depth, depth, 1.f};
    auto* rb = go->AddComponent<Rigidbody2D>();
    rb->SetGravityScale(0.f);
    go->AddComponent<CapsuleCollider2D>(Vector2{0.5f, 1.6f});
    if (withRanges) {
      GameObject* range = Scene::CreateObject("range", go);  // the sensing area, on the same body
      range->AddComponent<CircleCollider2D>(1.f, Vector2{0.6f, 0.f});
    }
    go->AddComponent<ContactCounter>();
    soldiers.push_back(go);
  }
  PhysicsWorld& world = PhysicsWorld::Get();
  ContactCounter::calls = 0;
  long steps = 0;
  for (auto _ : state) {
    // Soldiers walk by code (as units do), half each way, wrapping at the lane's ends.
    for (size_t i = 0; i < soldiers.size(); ++i) {
      Vector3& p = soldiers[i]->transform.localPosition;
      p.x += (i % 2 ? 0.03f : -0.03f);
      if (p.x > 40.f) p.x -= 40.f;
      if (p.x < 0.f) p.x += 40.f;
    }
    world.Step(Time::fixedDeltaTime);
    ++steps;
  }
  state.counters["callbacks/step"] = benchmark::Counter(double(ContactCounter::calls) / double(steps ? steps : 1));
  state.counters["overlaps"] = double(world.activeOverlapCount());
  Scene::ResetForTests();
}
void BM_PhysicsStep(benchmark::State& state) { RunLane(state, false); }
void BM_PhysicsStepWithRanges(benchmark::State& state) { RunLane(state, true); }
BENCHMARK(BM_PhysicsStep)->Arg(50)->Arg(200)->Arg(800)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsStepWithRanges)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
