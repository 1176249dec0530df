// Routines as scene scripts use them: waits in game and real time, frames, conditions,
// nesting, and stopping with their owner.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"

using namespace rc;

namespace {

// Shared by the routines and the tests: each routine appends as it runs, so the order of entries
// is the order of execution. SetUp empties it.
std::vector<std::string> journal;

class Owner : public Component {
  RC_COMPONENT(Owner)
 public:
  RoutineId lastId = 0;
  // The tag is taken by value so that the coroutine keeps its own copy across the wait; a
  // reference to the caller's temporary would dangle by the time the end entry is written.
  Routine Waits(std::string tag, float seconds, bool realtime) {
    journal.push_back(tag + " begin");
    if (realtime)
      co_await WaitRealtime(seconds);
    else
      co_await Wait(seconds);
    journal.push_back(tag + " end");
  }
  // Each entry carries the frame in which it was written. The wait also follows the last entry, so
  // Ticks(3) writes three entries and ends one frame after the third.
  Routine Ticks(int n) {
    for (int i = 0; i < n; ++i) {
      journal.push_back("tick " + std::to_string(i) + " @" + std::to_string(Time::frameCount()));
      co_await NextFrame();
    }
  }
  Routine Child() {
    journal.push_back("child begin");
    co_await NextFrame();
    journal.push_back("child end");
  }
  Routine Parent() {
    journal.push_back("parent begin");
    co_await Child();
    journal.push_back("parent after child @" + std::to_string(Time::frameCount()));
    co_await Child();  // twice: the child slot is reused
    journal.push_back("parent end");
  }
  // Stopping does not cut off the code that is already running: the body goes on to its next
  // co_await and is simply not resumed from there.
  Routine StopsItself() {
    journal.push_back("stopper begin");
    StopAllRoutines();
    journal.push_back("stopper runs on to its wait");
    co_await NextFrame();
    journal.push_back("stopper resumed");
  }
  Routine Forever() {
    for (;;) {
      journal.push_back("forever");
      co_await NextFrame();
    }
  }
};

class RoutineTest : public ::testing::Test {
 protected:
  // Also called directly by the test that loops over ways to stop, so it has to rebuild
  // everything: old objects go first, then their entries, then a new owner is made.
  void SetUp() override {
    Scene::ResetForTests();
    journal.clear();
    owner = Scene::CreateObject("owner")->AddComponent<Owner>();
  }
  void TearDown() override { Scene::ResetForTests(); }
  // Steps of 1/60 s make 30 frames equal to 0.5 s, the wait used in the time tests.
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) Scene::StepFrame(1.f / 60.f);
  }
  static bool Has(const std::string& entry) {
    return std::find(journal.begin(), journal.end(), entry) != journal.end();
  }
  Owner* owner = nullptr;
};

TEST_F(RoutineTest, GameTimeWaitsHoldWhilePausedAndRealTimeWaitsDoNot) {
  Time::SetTimeScale(0.f);
  owner->StartRoutine(owner->Waits("game", 0.5f, false));
  owner->StartRoutine(owner->Waits("real", 0.5f, true));
  EXPECT_TRUE(Has("game begin")) << "a routine runs at once up to its first wait";
  EXPECT_TRUE(Has("real begin"));
  // 29 frames are about 0.483 s, just short of the 0.5 s wait; the next frame reaches it.
  Frames(29);
  EXPECT_FALSE(Has("real end"));
  Frames(1);
  EXPECT_TRUE(Has("real end"));
  // Five more seconds of real time add nothing to the game clock while the scale is 0.
  Frames(300);
  EXPECT_FALSE(Has("game end"));
  Time::SetTimeScale(1.f);
  // The paused time did not count towards the wait, so it needs its full 30 frames from here.
  Frames(29);
  EXPECT_FALSE(Has("game end"));
  Frames(1);
  EXPECT_TRUE(Has("game end"));
}

TEST_F(RoutineTest, NextFrameResumesOncePerFrameNeverInTheFrameItWaited) {
  owner->StartRoutine(owner->Ticks(3));
  EXPECT_EQ(journal, std::vector<std::string>{"tick 0 @0"});
  Frames(3);
  EXPECT_EQ(journal, (std::vector<std::string>{"tick 0 @0", "tick 1 @1", "tick 2 @2"}));

  // Started from inside Update, the routine's first wait ends in the next frame, not in this
  // frame's routine phase that follows.
  journal.clear();
  struct Starter : Component {
    Owner* o = nullptr;
    void Update() override {
      if (o) o->StartRoutine(o->Ticks(2));
      // Cleared after the first use, or every later Update would start another Ticks.
      o = nullptr;
    }
  };
  Scene::CreateObject("starter")->AddComponent<Starter>()->o = owner;
  Frames(1);  // Starter's Start runs; Update starts the routine in this frame (4)
  EXPECT_EQ(journal, std::vector<std::string>{"tick 0 @4"});
  Frames(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"tick 0 @4", "tick 1 @5"}));
}

TEST_F(RoutineTest, WaitUntilChecksFromTheNextFrameOn) {
  bool open = true;  // already true: the routine still waits for the next frame
  int checks = 0;
  struct Gate : Component {
    Routine Run(bool* open, int* checks) {
      co_await WaitUntil([open, checks] { ++*checks; return *open; });
      journal.push_back("through");
      *open = false;
      // The condition was just made false and is first tested again in the next frame. One check
      // in frame 1 and five in the following five frames give the 6 expected below.
      co_await WaitUntil([open, checks] { ++*checks; return *open; });
      journal.push_back("through again");
    }
  };
  auto* gate = Scene::CreateObject("gate")->AddComponent<Gate>();
  gate->StartRoutine(gate->Run(&open, &checks));
  EXPECT_EQ(checks, 0);
  EXPECT_TRUE(journal.empty());
  Frames(1);
  EXPECT_EQ(journal, std::vector<std::string>{"through"});
  Frames(5);
  EXPECT_EQ(checks, 6) << "once per frame";
  open = true;
  Frames(1);
  EXPECT_TRUE(Has("through again"));
}

TEST_F(RoutineTest, AwaitedRoutineRunsAtOnceAndTheParentGoesOnWhenItEnds) {
  owner->StartRoutine(owner->Parent());
  EXPECT_EQ(journal, (std::vector<std::string>{"parent begin", "child begin"}));
  // One frame carries the chain through three steps: the first child ends, the parent resumes in
  // that same frame, and the second child runs up to its own wait.
  Frames(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"parent begin", "child begin", "child end", "parent after child @1",
                                               "child begin"}));
  Frames(1);
  EXPECT_TRUE(Has("parent end"));
}

TEST_F(RoutineTest, RoutinesStopWithTheirOwnerAndWhenStopped) {
  struct Case { const char* how; std::function<void(Owner*)> stop; };
  const Case cases[] = {
      {"component disabled", [](Owner* o) { o->SetEnabled(false); }},
      {"object deactivated", [](Owner* o) { o->gameObject().SetActive(false); }},
      {"object destroyed", [](Owner* o) { Scene::Destroy(&o->gameObject()); }},
      {"component destroyed", [](Owner* o) { Scene::Destroy(o); }},
      {"StopAllRoutines", [](Owner* o) { o->StopAllRoutines(); }},
      {"StopRoutine", [](Owner* o) { o->StopRoutine(o->lastId); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    // Each case disables, destroys or empties its owner, so the next one needs a fresh scene and a
    // new owner.
    SetUp();
    // Taken before the stop, since the raw owner pointer must not be used once a case has
    // destroyed the object or component; the Ref then reads null and the revival below is skipped.
    Ref<Owner> ref(owner);
    owner->lastId = owner->StartRoutine(owner->Forever());
    Frames(2);
    // One entry from the start itself and one from each of the two frames.
    ASSERT_EQ(journal.size(), 3u);
    c.stop(owner);
    Frames(3);
    if (Owner* o = ref.Get()) {
      o->SetEnabled(true);  // coming back does not revive a stopped routine
      o->gameObject().SetActive(true);
      Frames(3);
    }
    EXPECT_EQ(journal.size(), 3u);
  }
}

TEST_F(RoutineTest, StoppingKeepsOtherRoutinesAndARoutineMayStopItself) {
  RoutineId forever = owner->StartRoutine(owner->Forever());
  owner->StartRoutine(owner->Ticks(100));
  // Stopped before any frame has passed, so only the entry written at the start remains, hence the
  // count of 1.
  owner->StopRoutine(forever);
  Frames(2);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "forever"), 1);
  EXPECT_TRUE(Has("tick 2 @2")) << "the other routine runs on";

  journal.clear();
  owner->StartRoutine(owner->StopsItself());
  EXPECT_EQ(journal, (std::vector<std::string>{"stopper begin", "stopper runs on to its wait"}));
  // Frame 2 has already passed, so a surviving Ticks would write its next entry in the first of
  // these frames, as tick 3 @3.
  Frames(3);
  EXPECT_FALSE(Has("stopper resumed"));
  EXPECT_FALSE(Has("tick 3 @3")) << "StopAllRoutines stopped the owner's other routine too";
}

TEST_F(RoutineTest, InactiveComponentStartsNothing) {
  owner->gameObject().SetActive(false);
  // An id of 0 reports that nothing was started. Not even the first tick is written, and
  // activating the object afterwards does not make up for the refused start.
  EXPECT_EQ(owner->StartRoutine(owner->Ticks(3)), 0u);
  owner->gameObject().SetActive(true);
  Frames(3);
  EXPECT_TRUE(journal.empty());
}

}  // namespace
