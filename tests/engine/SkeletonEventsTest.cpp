/*
 * Plays animations on a test skeleton and checks which events and completions are reported, in
 * which order and on which frame. The fixture subscribes to both signals, writes each report to a
 * journal with its frame number, and then calls an optional handler that a test can set to change
 * tracks from inside the callback. Tests move time either with whole scene frames, where time
 * scales and enabling matter, or with one direct Advance, which packs many reports into a single
 * step.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "SkeletonTestRig.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

using namespace rc;

namespace {

using Journal = std::vector<std::pair<uint64_t, std::string>>;  // (frame, "a" or "done:beat")

class SkeletonEventsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Scene::ResetForTests();
    rig = testrig::Make();
    subs += rig->onEvent.Subscribe([this](const std::string& anim, const AnimationEvent& e) {
      // Recorded before the test's handler runs, so the entry stands even when that handler
      // replaces the animation or clears the tracks.
      journal.push_back({Time::frameCount(), e.name});
      lastAnimation = anim;
      if (onEvent) onEvent(e);
    });
    subs += rig->onComplete.Subscribe([this](const std::string& anim) {
      journal.push_back({Time::frameCount(), "done:" + anim});
      if (onComplete) onComplete(anim);
    });
  }
  void TearDown() override {
    // The listeners capture the fixture, so they are dropped before the scene is reset.
    subs.Clear();
    Scene::ResetForTests();
  }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) Scene::StepFrame(1.f / 60.f);
  }
  // Leaves out the frame numbers, for tests that care only about order or that call Advance
  // directly, where the frame count does not move.
  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (auto& [frame, what] : journal) out.push_back(what);
    return out;
  }

  SkeletonAnimation* rig = nullptr;
  SubscriptionBag subs;
  Journal journal;
  std::string lastAnimation;
  // Empty unless a test sets them. They often capture the test's locals by reference, so they are
  // valid only while that test body runs.
  std::function<void(const AnimationEvent&)> onEvent;
  std::function<void(const std::string&)> onComplete;
};

TEST_F(SkeletonEventsTest, LoopReportsEveryEventAndEveryCycleOnTheRightFrameUnderTimeScales) {
  // Game time at 2x and the skeleton at 0.65x: the 1 s loop lasts 1/1.3 s of frames.
  Time::SetTimeScale(2.f);
  rig->timeScale = 0.65f;
  rig->SetAnimation(0, "beat", true);
  // Each frame moves the track by 2 * 0.65 / 60, about 0.0217 s. The event at 0.25 s takes 11.5
  // frames and shows on frame 12; the end at 1 s takes 46.2 and shows on 47. The overshoot is
  // carried into the next cycle: 1.25 s is reached on frame 58, whereas a restart from 0 at frame
  // 47 would give 59.
  Frames(100);
  EXPECT_EQ(journal, (Journal{{12, "a"}, {35, "b"}, {47, "done:beat"}, {58, "a"}, {81, "b"}, {93, "done:beat"}}));
  EXPECT_EQ(lastAnimation, "beat");
}

TEST_F(SkeletonEventsTest, EventCarriesItsValues) {
  AnimationEvent got;
  onEvent = [&](const AnimationEvent& e) { if (e.name == "a") got = e; };
  rig->SetAnimation(0, "beat", false);
  Frames(20);
  EXPECT_EQ(got.intValue, 7);
  EXPECT_FLOAT_EQ(got.floatValue, 1.5f);
  EXPECT_EQ(got.stringValue, "x");
  EXPECT_FLOAT_EQ(got.time, 0.25f);
}

TEST_F(SkeletonEventsTest, OncePlayedCompletesOnceAndHoldsItsLastPose) {
  rig->SetAnimation(0, "swing", false);
  Frames(120);
  EXPECT_EQ(Names(), (std::vector<std::string>{"done:swing"}));
  EXPECT_EQ(rig->GetCurrentAnimationName(), "swing");
  EXPECT_NEAR(rig->GetBoneWorldRotation("arm"), 90.f, 1e-3f);
}

TEST_F(SkeletonEventsTest, LongStepReportsEverythingPassedInTimeOrderEventsBeforeCompletion) {
  rig->SetAnimation(0, "short", false);  // events at its very start and its very end
  // The step runs far past the end, yet the event placed exactly at the end is still reported, and
  // before the completion.
  rig->Advance(5.f);
  EXPECT_EQ(Names(), (std::vector<std::string>{"start", "end", "done:short"}));

  journal.clear();
  rig->SetAnimation(0, "beat", true);
  // Two full cycles plus 0.6 s: the third cycle passes its event at 0.25 s but not the one at 0.75
  // s.
  rig->Advance(2.6f);
  EXPECT_EQ(Names(), (std::vector<std::string>{"a", "b", "done:beat", "a", "b", "done:beat", "a"}));
}

TEST_F(SkeletonEventsTest, ReplacedAnimationReportsNothingMore) {
  rig->SetAnimation(0, "beat", true);
  Frames(20);  // past "a"
  rig->SetAnimation(0, "swing", false);
  Frames(120);
  EXPECT_EQ(Names(), (std::vector<std::string>{"a", "done:swing"}));

  // Replaced from its own event, within one long step: nothing after the event.
  journal.clear();
  onEvent = [&](const AnimationEvent& e) { if (e.name == "a") rig->SetAnimation(0, "swing", false); };
  rig->SetAnimation(0, "beat", true);
  // The event fires 0.25 s into the step. The remaining 4.75 s are given neither to the old
  // animation nor to the new one.
  rig->Advance(5.f);
  EXPECT_EQ(Names(), (std::vector<std::string>{"a"}));
  EXPECT_EQ(rig->GetCurrentAnimationName(), "swing");
  EXPECT_FLOAT_EQ(rig->state().GetTrackTime(0), 0.f) << "the new animation starts from 0";

  // Replaced from its completion: no further cycles, and the rest of the step is not spent.
  journal.clear();
  // The earlier handler has to go: it would switch to swing at the first event, and beat would not
  // reach its completion.
  onEvent = nullptr;
  onComplete = [&](const std::string& anim) { if (anim == "beat") rig->SetAnimation(0, "short", false); };
  rig->SetAnimation(0, "beat", true);
  rig->Advance(2.6f);
  EXPECT_EQ(Names(), (std::vector<std::string>{"a", "b", "done:beat"}));
  EXPECT_FLOAT_EQ(rig->state().GetTrackTime(0), 0.f);
}

TEST_F(SkeletonEventsTest, ChainSetFromCompletionsStartsEachFromZero) {
  // The archer's shot: each part starts the next when it completes.
  onComplete = [&](const std::string& anim) {
    if (anim == "a1") rig->SetAnimation(0, "a2", false);
    if (anim == "a2") rig->SetAnimation(0, "a3", false);
    if (anim == "a3") rig->SetAnimation(0, "a4", false);
  };
  rig->SetAnimation(0, "a1", false);
  // 0.11 s is 6.6 frames, rounded up to 7 for each part because the leftover is dropped at every
  // switch. Four parts therefore end on frame 28; carrying the leftover over would end them on
  // frame 27.
  Frames(40);
  // 0.11 s parts at 60 frames a second: 7 frames each, the next counted from the frame after.
  EXPECT_EQ(journal, (Journal{{7, "done:a1"}, {14, "done:a2"}, {18, "release"}, {21, "done:a3"}, {28, "done:a4"}}));
}

TEST_F(SkeletonEventsTest, NewAnimationsEventAtZeroComesOnTheNextUpdate) {
  onComplete = [&](const std::string& anim) { if (anim == "swing") rig->SetAnimation(0, "short", false); };
  rig->SetAnimation(0, "swing", false);
  rig->Advance(1.5f);
  EXPECT_EQ(Names(), (std::vector<std::string>{"done:swing"}));
  // Even a tiny step is enough, as the event sits at time 0 and was only waiting for an update
  // that begins with the new animation in place.
  rig->Advance(0.01f);
  EXPECT_EQ(Names(), (std::vector<std::string>{"done:swing", "start"}));

  // Set on a higher track, which this update has not reached yet: it still waits.
  journal.clear();
  onComplete = [&](const std::string& anim) { if (anim == "swing") rig->SetAnimation(1, "short", false); };
  rig->ClearTracks();
  rig->SetAnimation(0, "swing", false);
  // Track 0 completes first and its handler fills track 1 during the same update. Track 1 must not
  // receive this step, so its time stays 0 and its start event is not reported.
  rig->Advance(1.5f);
  EXPECT_EQ(Names(), (std::vector<std::string>{"done:swing"}));
  EXPECT_FLOAT_EQ(rig->state().GetTrackTime(1), 0.f);
}

TEST_F(SkeletonEventsTest, CallbacksMayClearTracksAndChangeSkins) {
  onEvent = [&](const AnimationEvent&) {
    rig->SetSkin("hat");
    rig->ClearTracks();
  };
  rig->SetAnimation(0, "beat", true);
  rig->SetAnimation(1, "short", false);
  // Tracks are worked through one after another, not merged by time: the event at 0.25 s on track
  // 0 comes before the one at 0 s on track 1, which is then cleared unreported.
  rig->Advance(3.f);
  EXPECT_EQ(Names(), (std::vector<std::string>{"a"})) << "cleared from the first event: the other track is stopped too";
  EXPECT_EQ(rig->GetCurrentAnimationName(0), "");
  EXPECT_EQ(rig->GetCurrentAnimationName(1), "");
  EXPECT_EQ(rig->GetSkinName(), "hat");
}

TEST_F(SkeletonEventsTest, UnknownNamesKeepWhatPlays) {
  rig->SetAnimation(0, "beat", true);
  rig->SetSkin("red");
  EXPECT_FALSE(rig->SetAnimation(0, "dance", true));
  // Track numbers start at 0, so kMaxTracks itself is already out of range and is refused.
  EXPECT_FALSE(rig->SetAnimation(AnimationState::kMaxTracks, "swing", true));
  EXPECT_FALSE(rig->SetSkin("purple"));
  EXPECT_EQ(rig->GetCurrentAnimationName(), "beat");
  EXPECT_EQ(rig->GetSkinName(), "red");
  Frames(20);
  EXPECT_EQ(Names(), (std::vector<std::string>{"a"})) << "and it keeps its clock";
}

TEST_F(SkeletonEventsTest, QueuedAnimationFollowsTheCurrentOne) {
  rig->timeScale = 0.9f;  // short lasts 33.3 frames, and its "a" falls 16.7 frames into beat
  rig->SetAnimation(0, "short", false);
  rig->AddAnimation(0, "beat", false);
  // At 0.015 s of track time a frame, the 0.5 s of short end on frame 34, where its last event and
  // its completion arrive together. Frame 60 comes before beat reaches its second event at 0.75 s,
  // so the journal stops at "a".
  Frames(60);
  EXPECT_EQ(journal, (Journal{{1, "start"}, {34, "end"}, {34, "done:short"}, {51, "a"}}));
  EXPECT_EQ(rig->GetCurrentAnimationName(), "beat");
}

TEST_F(SkeletonEventsTest, PausedGameFreezesSkeletonsExceptThoseOnRealTime) {
  // The fixture listens only to rig, so this second skeleton is judged by its track time and not
  // by the journal.
  SkeletonAnimation* panel = testrig::Make();
  panel->unscaledTime = true;
  rig->SetAnimation(0, "swing", false);
  panel->SetAnimation(0, "swing", false);
  Time::SetTimeScale(0.f);
  Frames(30);
  EXPECT_FLOAT_EQ(rig->state().GetTrackTime(0), 0.f);
  EXPECT_NEAR(panel->state().GetTrackTime(0), 0.5f, 1e-4f);

  // Game time runs again, which leaves the disabled component as the only reason for rig to stand
  // still.
  Time::SetTimeScale(1.f);
  rig->SetEnabled(false);
  Frames(30);
  EXPECT_FLOAT_EQ(rig->state().GetTrackTime(0), 0.f) << "a disabled skeleton does not advance";
}

TEST_F(SkeletonEventsTest, ClonesLoadAndPlayOnTheirOwn) {
  GameObject* tpl = Scene::CreateTemplate("unit");
  auto* proto = tpl->AddComponent<SkeletonAnimation>();
  proto->skeletonName = "stickman";
  proto->initialAnimation = "walk";
  int templateCalls = 0;
  // Subscribed before cloning, so a listener copied along with the component would raise this
  // count when a clone completes its walk.
  Subscription onTemplate = proto->onComplete.Subscribe([&](const std::string&) { ++templateCalls; });

  auto* a = Scene::Instantiate(tpl, {0, 0, 0})->GetComponent<SkeletonAnimation>();
  auto* b = Scene::Instantiate(tpl, {3, 0, 0})->GetComponent<SkeletonAnimation>();
  // The skeleton is expected to be there straight after Instantiate, before any frame has run.
  ASSERT_NE(a->skeletonData(), nullptr);
  int aDone = 0;
  Subscription onA = a->onComplete.Subscribe([&](const std::string&) { ++aDone; });
  // Overrides the initial animation on this clone alone; the other one must go on with its walk.
  b->SetAnimation(0, "idle", true);
  Frames(60);  // the walk cycle is shorter than a second
  EXPECT_EQ(a->GetCurrentAnimationName(), "walk");
  EXPECT_EQ(b->GetCurrentAnimationName(), "idle");
  EXPECT_EQ(aDone, 1);
  EXPECT_EQ(templateCalls, 0) << "a clone does not share the template's listeners";
}

}  // namespace
