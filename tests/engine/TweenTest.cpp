// Tweens as the game uses them: pauses, loops, delays, kills, destroyed targets, curves.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"

using namespace rc;

namespace {

// Gives the tests a float that lives in a component, so a tween can have a component rather than a
// game object as its target.
class Marker : public Component {
  RC_COMPONENT(Marker)
 public:
  float value = 0.f;
};

class TweenTest : public ::testing::Test {
 protected:
  // Scene and Tweens are used through static calls, so their state outlives a single test.
  // Clearing both before and after keeps a leftover tween from calling lambdas that captured
  // locals of a finished test.
  void SetUp() override {
    Scene::ResetForTests();
    Tweens::KillAll();
  }
  void TearDown() override {
    Tweens::KillAll();
    Scene::ResetForTests();
  }
  // Steps frames of 1/60 s, which turns durations into frame counts: 0.5 s is 30 frames. The
  // expected values in the tests below are worked out from this step.
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) Scene::StepFrame(1.f / 60.f);
  }
  // A float tween 0 -> 10 over half a second (30 frames).
  static Tween& HalfSecond(float& x, float to = 10.f) {
    // Both lambdas hold a reference to x, so x must outlive the tween. No target is set, so the
    // tween belongs to no object.
    return Tweens::To([&x] { return x; }, [&x](float v) { x = v; }, to, 0.5f);
  }
};

TEST_F(TweenTest, RealTimeTweenFinishesWhileThePauseHoldsGameTimeTweens) {
  float real = 0.f, game = 0.f;
  int realDone = 0;
  Time::SetTimeScale(0.f);
  HalfSecond(real, 1.f).SetRealtime().OnComplete([&] { ++realDone; });
  HalfSecond(game, 1.f);
  // One frame short of the end: 29 of 30 steps give 29/30, and the callback must not have run yet.
  Frames(29);
  EXPECT_NEAR(real, 29.f / 30.f, 1e-4f);
  EXPECT_EQ(realDone, 0);
  Frames(1);
  // Compared exactly, not nearly: the last step has to land on the end value itself, without
  // leftover rounding from the summed frame times.
  EXPECT_EQ(real, 1.f);
  EXPECT_EQ(realDone, 1);
  EXPECT_EQ(game, 0.f) << "game time stood still";
  // Far longer than either tween lasts. The paused one must neither move nor run out, and the
  // finished one must not call back a second time.
  Frames(100);
  EXPECT_EQ(game, 0.f);
  EXPECT_EQ(realDone, 1);

  Time::SetTimeScale(2.f);  // double speed: the game-time tween needs 15 frames
  // At double speed a frame covers two steps of 1/60 s, so 8 frames give 16 of the 30 steps and 7
  // more reach the end.
  Frames(8);
  EXPECT_NEAR(game, 16.f / 30.f, 1e-4f);
  Frames(7);
  EXPECT_EQ(game, 1.f);
}

TEST_F(TweenTest, LoopsHitTheirValuesOnTheRightFrames) {
  struct Case {
    const char* name;
    int loops;
    LoopType type;
    std::vector<std::pair<int, float>> frameValues;  // frame number -> value after it
    int completesAt;                                 // 0: never
  };
  // One pass takes 30 frames and a frame moves x by 10/30. Yoyo turns round at frame 30, so frame
  // 31 reads 10 - 1/3, while restart begins again from 0 and reads 1/3. After an even number of
  // yoyo passes x is back at its start, after an odd number it is on the target.
  const Case cases[] = {
      {"yoyo twice", 2, LoopType::Yoyo, {{1, 1.f / 3}, {15, 5}, {30, 10}, {31, 10 - 1.f / 3}, {45, 5}, {60, 0}}, 60},
      {"restart twice", 2, LoopType::Restart, {{15, 5}, {29, 10 - 1.f / 3}, {31, 1.f / 3}, {45, 5}, {60, 10}}, 60},
      {"yoyo three times", 3, LoopType::Yoyo, {{45, 5}, {60, 0}, {75, 5}, {90, 10}}, 90},
      {"yoyo forever", -1, LoopType::Yoyo, {{15, 5}, {30, 10}, {60, 0}, {75, 5}, {600, 0}, {615, 5}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scene::ResetForTests();
    float x = 0.f;
    int completedAt = 0, frame = 0;
    HalfSecond(x).SetLoops(c.loops, c.type).OnComplete([&] { completedAt = frame; });
    for (auto [at, expected] : c.frameValues) {
      while (frame < at) {
        // Counted up before the step, because the completion callback runs inside Frames and
        // copies this number by reference.
        ++frame;
        Frames(1);
      }
      EXPECT_NEAR(x, expected, 1e-3f) << "after frame " << at;
    }
    // Running on to frame 700 shows that the endless loop does not complete, and that a finite one
    // does not complete again: a second call would overwrite completedAt with a later frame.
    while (frame < 700) {
      ++frame;
      Frames(1);
    }
    EXPECT_EQ(completedAt, c.completesAt);
    // The endless case is left out, as frame 700 falls in the middle of a pass.
    if (c.loops > 0) {
      EXPECT_EQ(x, c.frameValues.back().second) << "ends exactly";
    }
    // The endless tween is still running and refers to this round's x, so it has to end before x
    // goes out of scope.
    Tweens::KillAll();
  }
}

TEST_F(TweenTest, DelayWaitsAndTheStartIsReadWhenItEnds) {
  float x = 0.f;
  bool done = false;
  // The delay of 0.25 s takes 15 frames and the tween itself 30, so it completes on frame 45.
  HalfSecond(x).SetDelay(0.25f).OnComplete([&] { done = true; });
  Frames(10);
  EXPECT_EQ(x, 0.f);
  x = 4.f;  // moved during the delay: the tween starts from here
  Frames(5);
  EXPECT_EQ(x, 4.f);
  // Half of the way from 4 to 10 is 7. Had the start been read when the tween was created, x would
  // be 5 here.
  Frames(15);
  EXPECT_NEAR(x, 7.f, 1e-4f);
  EXPECT_FALSE(done);
  Frames(15);
  EXPECT_EQ(x, 10.f);
  EXPECT_TRUE(done);
}

TEST_F(TweenTest, KillEndsTheTweensOfOneObjectAndCompletesOnlyWhenAsked) {
  GameObject* a = Scene::CreateObject("a");
  GameObject* b = Scene::CreateObject("b");
  Marker* mark = a->AddComponent<Marker>();
  int completions = 0;
  auto count = [&] { ++completions; };
  Tweens::MoveX(a->transform, 10.f, 0.5f).OnComplete(count);
  // To is given only two lambdas, so SetTarget is what ties this tween to the component, and
  // through it to the game object that Kill is called with.
  Tweens::To([mark] { return mark->value; }, [mark](float v) { mark->value = v; }, 1.f, 0.5f)
      .SetTarget(mark)
      .OnComplete(count);
  Tweens::MoveX(b->transform, 10.f, 0.5f);
  Frames(15);
  // Sampled halfway, at 15 of 30 frames, so that any later write by a killed tween would show as a
  // difference.
  const float ax = a->transform.position().x, markValue = mark->value;
  EXPECT_TRUE(Tweens::IsTweening(a));

  EXPECT_EQ(Tweens::Kill(a), 2) << "a game object's kill includes its components' tweens";
  EXPECT_FALSE(Tweens::IsTweening(a));
  // More than the 15 frames that were left: the untouched tween gets to its end, and the killed
  // ones would have completed had they still been running.
  Frames(30);
  EXPECT_EQ(a->transform.position().x, ax);
  EXPECT_EQ(mark->value, markValue);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(b->transform.position().x, 10.f) << "other objects' tweens run on";

  GameObject* c = Scene::CreateObject("c");
  Tweens::MoveX(c->transform, 3.f, 1.f).SetDelay(5.f).OnComplete(count);
  // With true as second argument the end value is written and the callback runs inside this call;
  // no frame is stepped before the checks.
  EXPECT_EQ(Tweens::Kill(c, true), 1);
  EXPECT_EQ(c->transform.position().x, 3.f) << "completing jumps to the end, even before the delay ran out";
  EXPECT_EQ(completions, 1);
  // Delay and duration together take 6 s, or 360 frames. A tween that was completed but not
  // removed would call back again within these 400.
  Frames(400);
  EXPECT_EQ(completions, 1);

  float y = 0.f;
  // An id names a single tween. Kill reports whether it ended a live one, so the second call with
  // the same id returns false.
  TweenId id = HalfSecond(y).id();
  EXPECT_TRUE(Tweens::IsActive(id));
  EXPECT_TRUE(Tweens::Kill(id));
  EXPECT_FALSE(Tweens::Kill(id));
  EXPECT_FALSE(Tweens::IsActive(id));
  Frames(5);
  EXPECT_EQ(y, 0.f);
}

TEST_F(TweenTest, DestroyedTargetStopsQuietly) {
  GameObject* unit = Scene::CreateObject("unit");
  Marker* mark = unit->AddComponent<Marker>();
  int writes = 0, completions = 0;
  Tweens::MoveY(unit->transform, 5.f, 0.5f).OnComplete([&] { ++completions; });
  Tweens::To([mark] { return mark->value; }, [mark, &writes](float v) { mark->value = v; ++writes; }, 1.f, 0.5f)
      .SetTarget(mark)
      .OnComplete([&] { ++completions; });
  // Lets both tweens get under way, so the object is destroyed in the middle of their run.
  Frames(5);
  const int writesBefore = writes;
  Scene::Destroy(unit);  // ends at the end of the next frame; tweens must not touch it again
  Frames(60);
  // Equal counts mean that no write happened even in the frame during which the object was still
  // waiting to be removed.
  EXPECT_EQ(writes, writesBefore);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(Tweens::ActiveCount(), 0u);

  // Only the component going away is enough.
  GameObject* other = Scene::CreateObject("other");
  Marker* m2 = other->AddComponent<Marker>();
  Tweens::To([m2] { return m2->value; }, [m2](float v) { m2->value = v; }, 1.f, 0.5f).SetTarget(m2);
  Frames(2);
  // The game object stays alive here; the tween has to notice that its own target is gone.
  Scene::Destroy(m2);
  Frames(60);
  EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(TweenTest, EveryEasingStartsAndEndsExactlyAndHasItsShape) {
  for (Ease e : Easing::All()) {
    const std::string name = Easing::Name(e);
    SCOPED_TRACE(name);
    EXPECT_EQ(Easing::Evaluate(e, 0.f), 0.f);
    EXPECT_EQ(Easing::Evaluate(e, 1.f), 1.f);
    EXPECT_EQ(Easing::Evaluate(e, -0.5f), 0.f) << "clamped below";
    EXPECT_EQ(Easing::Evaluate(e, 1.5f), 1.f) << "clamped above";
    const float mid = Easing::Evaluate(e, 0.5f);
    // InOut has to be tested before In, because those names start with "In" as well and would
    // otherwise land in the wrong branch.
    if (name == "Linear" || name.starts_with("InOut")) {
      EXPECT_NEAR(mid, 0.5f, 1e-4f) << "in-out curves are symmetric";
    } else if (name.starts_with("In")) {
      EXPECT_LT(mid, 0.5f) << "in curves start slow";
      // The out curve is the in curve turned around.
      const Ease out = Ease(int(e) + 1);
      // Needs each out curve to stand directly after its in curve in the enum. The mirror rule is
      // out(t) = 1 - in(1 - t), checked in steps of 0.05.
      for (float t = 0.05f; t < 1.f; t += 0.05f)
        EXPECT_NEAR(Easing::Evaluate(out, t), 1.f - Easing::Evaluate(e, 1.f - t), 2e-3f) << Easing::Name(out) << " at " << t;
    } else {
      EXPECT_GT(mid, 0.5f) << "out curves start fast";
    }
    // Through a tween: from a non-zero start, exactly onto the end.
    Scene::ResetForTests();
    float x = 10.f;
    std::vector<float> seen;
    // Every write is recorded, since x alone would show only the last one. The 0.25 s take 15
    // frames, so the first write is at progress 1/15.
    Tweens::To([&x] { return x; }, [&](float v) { x = v; seen.push_back(v); }, 20.f, 0.25f).SetEase(e);
    Frames(15);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(x, 20.f);
    EXPECT_NEAR(seen.front(), 10.f + 10.f * Easing::Evaluate(e, 1.f / 15), 1e-3f);
  }
  // Only the input is clamped to 0..1. Between the ends these curves leave that range, so a
  // tweened value can pass its start or its target.
  EXPECT_LT(Easing::Evaluate(Ease::InBack, 0.3f), 0.f) << "back pulls away first";
  EXPECT_GT(Easing::Evaluate(Ease::OutElastic, 0.2f), 1.f) << "elastic overshoots";
}

TEST_F(TweenTest, CountUpPassesEachWholeNumberOnceAndEndsOnTheTarget) {
  struct Case { int from, to; float seconds; };
  // 50 numbers in 60 frames leave frames with no new number, which must not repeat the old one.
  // 1500 in 60 frames is about 25 per frame, so numbers are skipped. The last case counts down.
  for (const Case c : {Case{0, 50, 1.f}, Case{0, 1500, 1.f}, Case{120, 95, 0.5f}}) {
    SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
    Scene::ResetForTests();
    std::vector<int> shown;
    Tweens::CountUp(c.from, c.to, c.seconds, [&](int n) { shown.push_back(n); }).SetEase(Ease::OutQuad);
    // A few frames beyond the end catch a call made after the target was shown.
    Frames(int(c.seconds * 60) + 5);
    // Stops here on a shorter list, because front and back below need entries.
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(shown.front(), c.from);
    EXPECT_EQ(shown.back(), c.to);
    for (size_t i = 1; i < shown.size(); ++i)
      EXPECT_TRUE(c.to > c.from ? shown[i] > shown[i - 1] : shown[i] < shown[i - 1]) << "at " << i;
  }
}

TEST_F(TweenTest, TransformHelpersReachTheirTargets) {
  struct Case {
    const char* name;
    // The lambdas in the table spell out their return type, because a deduced one would drop the
    // reference and not fit this signature.
    std::function<Tween&(Transform&)> start;
    std::function<void(const Transform&)> check;
  };
  // In the Move rows the parent is unrotated at x = 10 and the child at local (2, 3), so its world
  // position is (12, 3). That is where the kept y of 3 and x of 12 come from. The other rows run
  // under a parent turned by 30 degrees, so mixing up local and world values would show.
  const Case cases[] = {
      {"Move", [](Transform& t) -> Tween& { return Tweens::Move(t, {1, 2, 0}, 0.2f); },
       [](const Transform& t) { EXPECT_EQ(t.position(), Vector3(1, 2, 0)); }},
      {"MoveX keeps y", [](Transform& t) -> Tween& { return Tweens::MoveX(t, 7.f, 0.2f); },
       [](const Transform& t) { EXPECT_EQ(t.position(), Vector3(7, 3, 0)); }},
      {"MoveY keeps x", [](Transform& t) -> Tween& { return Tweens::MoveY(t, -1.f, 0.2f); },
       [](const Transform& t) { EXPECT_EQ(t.position(), Vector3(12, -1, 0)); }},
      {"LocalMove", [](Transform& t) -> Tween& { return Tweens::LocalMove(t, {1, 1, 0}, 0.2f); },
       [](const Transform& t) { EXPECT_EQ(t.localPosition, Vector3(1, 1, 0)); }},
      {"LocalMoveX", [](Transform& t) -> Tween& { return Tweens::LocalMoveX(t, 4.f, 0.2f); },
       [](const Transform& t) { EXPECT_EQ(t.localPosition, Vector3(4, 3, 0)); }},
      {"LocalMoveY", [](Transform& t) -> Tween& { return Tweens::LocalMoveY(t, 4.f, 0.2f); },
       [](const Transform& t) { EXPECT_EQ(t.localPosition, Vector3(2, 4, 0)); }},
      {"Scale", [](Transform& t) -> Tween& { return Tweens::Scale(t, 2.f, 0.2f); },
       [](const Transform& t) { EXPECT_EQ(t.localScale, Vector3(2, 2, 2)); }},
      {"Rotate", [](Transform& t) -> Tween& { return Tweens::Rotate(t, 90.f, 0.2f); },
       [](const Transform& t) { EXPECT_NEAR(t.rotation(), 90.f, 1e-3f); }},
      {"LocalRotate", [](Transform& t) -> Tween& { return Tweens::LocalRotate(t, 45.f, 0.2f); },
       [](const Transform& t) { EXPECT_EQ(t.localRotation, 45.f); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scene::ResetForTests();
    GameObject* parent = Scene::CreateObject("parent");
    parent->transform.localPosition = {10, 0, 0};
    parent->transform.localRotation = 30.f;
    GameObject* child = Scene::CreateObject("child", parent);
    child->transform.localPosition = {2, 3, 0};
    if (std::string(c.name).starts_with("Move")) parent->transform.localRotation = 0.f;  // keeps the numbers plain
    c.start(child->transform);
    // 0.2 s is exactly 12 frames, so the check sees the end value on the frame it is reached.
    Frames(12);
    c.check(child->transform);
  }
}

TEST_F(TweenTest, OnCompleteCanChainATweenThatStartsOnTheNextFrame) {
  float x = 0.f;
  // The callback runs during frame 30, and the tween it creates must not advance in that same
  // frame: x stays exactly 1. It then reads 1 as its start, so frame 31 gives 1 + 1/30.
  HalfSecond(x, 1.f).OnComplete([&] { HalfSecond(x, 2.f); });
  Frames(30);
  EXPECT_EQ(x, 1.f);
  Frames(1);
  EXPECT_NEAR(x, 1.f + 1.f / 30, 1e-4f);
  Frames(29);
  EXPECT_EQ(x, 2.f);
}

TEST_F(TweenTest, SceneLoadEndsTweensOfTheOldSceneAndKeepsThoseOfSurvivors) {
  // The scene's setup function is empty, so the tween count after loading comes only from what
  // survived.
  Scene::RegisterScene(901, "TweenScene", [] {});
  GameObject* keeper = Scene::CreateObject("music");
  Scene::DontDestroyOnLoad(keeper);
  GameObject* local = Scene::CreateObject("panel");
  float loose = 0.f;
  Tweens::MoveX(keeper->transform, 10.f, 1.f);
  Tweens::MoveX(local->transform, 10.f, 1.f);
  HalfSecond(loose);
  Frames(1);
  Scene::LoadScene("TweenScene");
  // The load is requested above and its effect is checked after this frame.
  Frames(1);
  EXPECT_EQ(Tweens::ActiveCount(), 1u);
  const float at = loose;
  // Enough for the survivor's tween of 1 s to finish, and for the loose one to have moved if it
  // were still alive.
  Frames(60);
  EXPECT_EQ(loose, at) << "a tween with no target died with its scene";
  EXPECT_EQ(keeper->transform.position().x, 10.f);
}

}  // namespace
