/*
 * Compares the poses SkeletonAnimation computes for the small test rig with positions and angles
 * worked out by hand. A test typically gets a rig from testrig::Make, picks animations with
 * SetAnimation, moves time with Advance or Scene::StepFrame, then reads bones and anchors in world
 * space. Track, flip and transform changes must show in the next read without another Advance,
 * while poseComputeCount reveals when a pose is really rebuilt. The named easings of KeyCurve are
 * tested separately, without a scene.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "SkeletonTestRig.h"
#include "engine/anim/KeyCurve.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Scene.h"

using namespace rc;

namespace {

class SkeletonPoseTest : public ::testing::Test {
 protected:
  void SetUp() override { Scene::ResetForTests(); }
  void TearDown() override { Scene::ResetForTests(); }
};

void ExpectNear(Vector2 got, Vector2 want, const std::string& what = "") {
  EXPECT_NEAR(got.x, want.x, 1e-4f) << what;
  EXPECT_NEAR(got.y, want.y, 1e-4f) << what;
}

// `time` is the number of seconds advanced from the start. `armDegrees` is a world angle, which
// equals the arm's own because these animations leave the root unrotated.
struct Sample {
  const char* animation;
  float time;
  float armDegrees;
};

TEST_F(SkeletonPoseTest, CurvesShapeTheValueBetweenKeys) {
  // Expected values are the eased fraction times the last key. inOutSine at 0.25 gives (1 - cos
  // 45°) / 2 = 0.146447, times 90 = 13.1802. The bezier rig ends at 100 rather than 90, so a
  // fraction of 0.802403 reads as 80.2403. A stepped key holds its value until the next key's
  // time, hence 0 at 0.49 and 90 at 0.5.
  const Sample samples[] = {
      {"swing", 0.25f, 22.5f},  {"swing", 1.f, 90.f},   {"swing", 3.f, 90.f},  // held after the end
      {"step", 0.49f, 0.f},     {"step", 0.5f, 90.f},   {"step", 0.75f, 90.f},
      {"ease", 0.25f, 13.1802f}, {"ease", 0.5f, 45.f},  {"ease", 0.9f, 87.7975f},
      {"bezier", 0.5f, 80.2403f},  // the familiar CSS "ease" curve
  };
  for (const Sample& s : samples) {
    // A new rig for each sample, so that Advance counts from zero.
    SkeletonAnimation* rig = testrig::Make();
    ASSERT_TRUE(rig->SetAnimation(0, s.animation, false));
    rig->Advance(s.time);
    std::string what = std::string(s.animation) + " at " + std::to_string(s.time);
    EXPECT_NEAR(rig->GetBoneWorldRotation("arm"), s.armDegrees, 2e-3f) << what;
    // The hand sits one unit along the arm, so it lies at the cosine and sine of the arm's angle.
    float r = s.armDegrees * mathf::Deg2Rad;
    ExpectNear(rig->GetBoneWorldPosition("hand"), {std::cos(r), std::sin(r)}, what);
  }
}

TEST(SkeletonCurve, EveryEasingRunsFromZeroToOneWithoutJumpsAndMirrorsItsPair) {
  for (const char* family : {"Sine", "Quad", "Cubic", "Quart", "Quint", "Expo", "Circ", "Back", "Elastic", "Bounce"}) {
    auto in = KeyCurve::FromName(std::string("in") + family);
    auto out = KeyCurve::FromName(std::string("out") + family);
    auto inOut = KeyCurve::FromName(std::string("inOut") + family);
    ASSERT_TRUE(in && out && inOut) << family;
    for (const KeyCurve* c : {&*in, &*out, &*inOut}) {
      EXPECT_NEAR(c->Evaluate(0.f), 0.f, 1e-3f) << family;
      EXPECT_NEAR(c->Evaluate(1.f), 1.f, 1e-3f) << family;
      // A limit of 0.25 per hundredth catches a break in a curve while leaving room for the steep
      // families.
      for (float t = 0.f; t < 1.f; t += 0.01f)
        EXPECT_LT(std::fabs(c->Evaluate(t + 0.01f) - c->Evaluate(t)), 0.25f) << family << " jumps at " << t;
    }
    EXPECT_NEAR(inOut->Evaluate(0.5f), 0.5f, 1e-3f) << family;
    for (float t : {0.1f, 0.3f, 0.6f, 0.85f}) {
      // An out curve is its in curve turned half a turn: out(0.1) must equal 1 - in(0.9). An inOut
      // curve has the same relation to itself, which is why it passes through 0.5 at the middle.
      EXPECT_NEAR(out->Evaluate(t), 1.f - in->Evaluate(1.f - t), 1e-3f) << family << " at " << t;
      EXPECT_NEAR(inOut->Evaluate(t), 1.f - inOut->Evaluate(1.f - t), 1e-3f) << family << " at " << t;
    }
  }
  // A name in another word order gives an empty result, not some default curve.
  EXPECT_FALSE(KeyCurve::FromName("easeInOut"));
}

TEST_F(SkeletonPoseTest, TranslateAddsToRestAndScaleMultipliesIt) {
  SkeletonAnimation* rig = testrig::Make();
  rig->SetAnimation(0, "move", false);
  // Halfway, the root has moved by half of (2, 4) and the arm's scale is midway between 1 and (3,
  // 1), that is (2, 1). The hand's offset of 1 becomes 2, and the tip's 0.5 becomes 1.
  rig->Advance(0.5f);
  ExpectNear(rig->GetBoneWorldPosition("root"), {1, 2});
  ExpectNear(rig->GetBoneWorldPosition("hand"), {1 + 2, 2}, "arm scaled 2x along its length");
  ExpectNear(rig->GetAnchorWorldPosition("tip"), {3 + 2 * 0.5f, 2}, "children inherit the arm's scale");
}

TEST_F(SkeletonPoseTest, LoopedAnimationWrapsItsTime) {
  SkeletonAnimation* rig = testrig::Make();
  rig->SetAnimation(0, "swing", true);
  // Swing lasts one second, so 2.25 wraps to 0.25, a quarter of the way to 90 degrees.
  rig->Advance(2.25f);
  EXPECT_NEAR(rig->GetBoneWorldRotation("arm"), 22.5f, 1e-3f);
}

TEST_F(SkeletonPoseTest, HigherTracksOverrideOnlyTheBonesTheyKey) {
  SkeletonAnimation* rig = testrig::Make();
  rig->SetAnimation(0, "swing", false);
  rig->SetAnimation(1, "wave", true);  // keys the hand only
  rig->Advance(0.5f);
  EXPECT_NEAR(rig->GetBoneWorldRotation("arm"), 45.f, 1e-3f);
  EXPECT_NEAR(rig->GetBoneWorldRotation("hand"), 90.f, 1e-3f) << "45 from the arm plus 45 of its own";

  // No Advance follows, so the reads below also prove that changing a track discards the pose
  // already built.
  rig->SetAnimation(1, "lift", true);  // keys the arm: wins over track 0
  EXPECT_NEAR(rig->GetBoneWorldRotation("arm"), 30.f, 1e-3f);
  EXPECT_NEAR(rig->GetBoneWorldRotation("hand"), 30.f, 1e-3f) << "the wave no longer plays";

  rig->ClearTrack(1);
  EXPECT_NEAR(rig->GetBoneWorldRotation("arm"), 45.f, 1e-3f) << "track 0 shows through again";
  rig->ClearTracks();
  ExpectNear(rig->GetBoneWorldPosition("hand"), {1, 0}, "rest pose");
}

TEST_F(SkeletonPoseTest, ObjectPlacementAndFlipCarryTheWholeFigure) {
  SkeletonAnimation* rig = testrig::Make({5, 1, 0});
  rig->SetAnimation(0, "swing", false);
  rig->Advance(0.5f);  // arm at 45 degrees
  const float c = std::sqrt(0.5f);
  ExpectNear(rig->GetBoneWorldPosition("hand"), {5 + c, 1 + c}, "placed");
  ExpectNear(rig->GetAnchorWorldPosition("tip"), {5 + 1.5f * c, 1 + 1.5f * c}, "placed");

  rig->flipX = true;
  ExpectNear(rig->GetBoneWorldPosition("hand"), {5 - c, 1 + c}, "mirrored about the object's x");
  ExpectNear(rig->GetAnchorWorldPosition("tip"), {5 - 1.5f * c, 1 + 1.5f * c}, "mirrored");
  // Mirroring in x turns an angle a into 180 - a, so 45 becomes 135.
  EXPECT_NEAR(rig->GetBoneWorldRotation("arm"), 135.f, 1e-3f);

  // A negative x scale (the game's own facing) and flipX cancel out; rotation and scale apply.
  Transform& t = rig->transform();
  t.localScale = {-2, 2, 1};
  ExpectNear(rig->GetBoneWorldPosition("hand"), {5 + 2 * c, 1 + 2 * c}, "flipped twice, scaled");
  rig->flipX = false;
  t.localScale = {1, 1, 1};
  // A quarter turn takes (c, c) to (-c, c), which for this pose is the same spot as the mirrored
  // hand.
  t.localRotation = 90.f;
  ExpectNear(rig->GetBoneWorldPosition("hand"), {5 - c, 1 + c}, "turned a quarter");
}

TEST_F(SkeletonPoseTest, PoseIsBuiltOnlyWhenAskedAndFollowsTheObject) {
  SkeletonAnimation* rig = testrig::Make();
  rig->SetAnimation(0, "swing", true);
  for (int i = 0; i < 30; ++i) Scene::StepFrame(1.f / 60.f);
  // Read before any getter is called, because a getter would build the pose and raise the count.
  EXPECT_EQ(rig->poseComputeCount(), 0u) << "advancing alone builds no pose";

  rig->GetBoneWorldPosition("hand");
  rig->GetAnchorWorldPosition("tip");
  EXPECT_EQ(rig->poseComputeCount(), 1u) << "asked twice in one frame: built once";

  rig->transform().localPosition = {2, 0, 0};
  EXPECT_NEAR(rig->GetBoneWorldPosition("root").x, 2.f, 1e-5f) << "a moved object is posed again";
  EXPECT_EQ(rig->poseComputeCount(), 2u);

  // A frame moves the animation on, so the pose cached above no longer holds and the next read
  // builds a third.
  Scene::StepFrame(1.f / 60.f);
  rig->GetBoneWorldPosition("hand");
  EXPECT_EQ(rig->poseComputeCount(), 3u);
}

}  // namespace
