/*
 * Checks how skeleton data is read from JSON and how a component behaves with good and bad data.
 * The parameterised suite parses the shared test rig, lets one BrokenRig entry damage the tree,
 * passes the dumped text to SkeletonData::FromJson and compares the file and field carried by the
 * thrown AssetError. Plain tests cover text that is cut short and names that Load refuses. The
 * fixture tests go through Scene and SkeletonAnimation instead, once with a name that cannot be
 * loaded and once with the shipped stickman, so that last test needs the real asset.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "SkeletonTestRig.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "engine/assets/Assets.h"
#include "engine/core/Scene.h"
#include "engine/render/DrawList.h"

using namespace rc;

namespace {

// One way to spoil the test rig. `damage` edits a freshly parsed tree, so cases cannot affect one
// another. `what` completes the failure message and also becomes the test's name, so it must stay
// unique even after punctuation is replaced.
struct BrokenRig {
  const char* what;
  std::function<void(Json&)> damage;
  const char* field;  // the field the message must name
};

// GoogleTest finds this by argument-dependent lookup and prints the description; without it a
// failing case would be shown as raw bytes.
void PrintTo(const BrokenRig& r, std::ostream* os) { *os << r.what; }

class SkeletonLoadTest : public ::testing::TestWithParam<BrokenRig> {};

TEST_P(SkeletonLoadTest, ErrorNamesFileAndField) {
  Json rig = Json::parse(testrig::kRigJson);
  GetParam().damage(rig);
  // The exception is caught by hand because its contents are checked, not just its type. FAIL also
  // returns from the test, so a load that succeeds ends there.
  try {
    SkeletonData::FromJson(rig.dump(), "broken.json");
    FAIL() << "loaded a rig with " << GetParam().what;
  } catch (const AssetError& e) {
    EXPECT_EQ(e.file(), "broken.json");
    EXPECT_EQ(e.field(), GetParam().field) << e.what();
    // The field must appear in the text as well as in the accessor, since the text is what ends up
    // in front of whoever edits the rig.
    EXPECT_NE(std::string(e.what()).find(GetParam().field), std::string::npos) << e.what();
  }
}

// Returns a reference into the given tree, so assigning through it edits the rig itself. The keys
// must match kRigJson.
Json& Rotate(Json& rig) { return rig["animations"]["swing"]["bones"]["arm"]["rotate"]; }

// Expected paths use zero-based indexes for lists and keys for objects. In kRigJson bones[1] is
// "arm" and bones[2] is "hand"; slots[0] is "body" and slots[2] is "hat". Some cases depend on the
// rig's contents: "thin" belongs to the arm slot, so it cannot be the body's default; "hat"
// already extends "red", so pointing red back at hat closes a loop; swing has a key at time 1, so
// a duration of 0.5 would cut it off. Reordering the rig's lists breaks these paths.
INSTANTIATE_TEST_SUITE_P(
    BrokenRigs, SkeletonLoadTest,
    ::testing::Values(
        BrokenRig{"no bones", [](Json& j) { j.erase("bones"); }, "bones"},
        BrokenRig{"an empty bone list", [](Json& j) { j["bones"] = Json::array(); }, "bones"},
        BrokenRig{"a nameless bone", [](Json& j) { j["bones"][1].erase("name"); }, "bones[1].name"},
        BrokenRig{"a repeated bone", [](Json& j) { j["bones"][2]["name"] = "arm"; }, "bones[2].name"},
        BrokenRig{"an unknown parent", [](Json& j) { j["bones"][1]["parent"] = "spine"; }, "bones[1].parent"},
        BrokenRig{"a child before its parent", [](Json& j) { j["bones"][1]["parent"] = "hand"; }, "bones[1].parent"},
        BrokenRig{"a slot on no bone", [](Json& j) { j["slots"][0]["bone"] = "tail"; }, "slots[0].bone"},
        BrokenRig{"a default attachment of another slot", [](Json& j) { j["slots"][0]["attachment"] = "thin"; },
                  "slots[0].attachment"},
        BrokenRig{"an unknown shape", [](Json& j) { j["slots"][0]["attachments"]["dot"]["type"] = "star"; },
                  "slots[0].attachments.dot.type"},
        BrokenRig{"a negative radius", [](Json& j) { j["slots"][0]["attachments"]["dot"]["radius"] = -1; },
                  "slots[0].attachments.dot.radius"},
        BrokenRig{"a two-point polygon",
                  [](Json& j) { j["slots"][2]["attachments"]["hat"]["points"] = Json::parse("[[0,0],[1,1]]"); },
                  "slots[2].attachments.hat.points"},
        BrokenRig{"a bad colour", [](Json& j) { j["slots"][0]["color"] = "#80808"; }, "slots[0].color"},
        BrokenRig{"a skin extending nothing", [](Json& j) { j["skins"]["hat"]["extends"] = "blue"; },
                  "skins.hat.extends"},
        BrokenRig{"skins extending each other",
                  [](Json& j) { j["skins"]["red"]["extends"] = "hat"; }, "skins.red.extends"},
        BrokenRig{"a skin colouring no slot", [](Json& j) { j["skins"]["red"]["colors"]["tail"] = "#000000"; },
                  "skins.red.colors.tail"},
        BrokenRig{"a skin showing a missing attachment",
                  [](Json& j) { j["skins"]["strong"]["attachments"]["arm"] = "huge"; }, "skins.strong.attachments.arm"},
        BrokenRig{"an animation of no bone",
                  [](Json& j) { j["animations"]["swing"]["bones"]["tail"] = j["animations"]["swing"]["bones"]["arm"]; },
                  "animations.swing.bones.tail"},
        BrokenRig{"a misspelt timeline",
                  [](Json& j) { j["animations"]["swing"]["bones"]["arm"]["rotation"] = Rotate(j); },
                  "animations.swing.bones.arm.rotation"},
        BrokenRig{"keys out of order", [](Json& j) { Rotate(j)[0]["time"] = 0.5; Rotate(j)[1]["time"] = 0.2; },
                  "animations.swing.bones.arm.rotate[1].time"},
        BrokenRig{"an unknown curve", [](Json& j) { Rotate(j)[0]["curve"] = "wobbly"; },
                  "animations.swing.bones.arm.rotate[0].curve"},
        BrokenRig{"a bezier running backwards in time",
                  [](Json& j) { Rotate(j)[0]["curve"] = Json::parse("[1.5, 0, 0.5, 1]"); },
                  "animations.swing.bones.arm.rotate[0].curve"},
        BrokenRig{"a rotation given as a point", [](Json& j) { Rotate(j)[0]["value"] = Json::parse("[1, 2]"); },
                  "animations.swing.bones.arm.rotate[0].value"},
        BrokenRig{"a nameless event", [](Json& j) { j["animations"]["beat"]["events"][0].erase("name"); },
                  "animations.beat.events[0].name"},
        BrokenRig{"a duration shorter than its keys", [](Json& j) { j["animations"]["swing"]["duration"] = 0.5; },
                  "animations.swing.duration"}),
    [](const ::testing::TestParamInfo<BrokenRig>& info) {
      // GoogleTest accepts only letters, digits and underscores in parameter names, so "a
      // two-point polygon" becomes "a_two_point_polygon".
      std::string n = info.param.what;
      // isalnum is undefined for negative values, hence the cast to unsigned char.
      std::replace_if(n.begin(), n.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
      return n;
    });

// The parser's own failure has to arrive as an AssetError; an exception of another type would
// escape the catch and fail the test. No field is compared, because text that does not parse has
// no field to name.
TEST(SkeletonLoad, TextThatIsNotJsonNamesTheFile) {
  try {
    SkeletonData::FromJson("{\"bones\": [", "cut.json");
    FAIL();
  } catch (const AssetError& e) {
    EXPECT_EQ(e.file(), "cut.json");
    EXPECT_NE(std::string(e.what()).find("cut.json"), std::string::npos);
  }
}

TEST(SkeletonLoad, MissingFileAndNamesOutsideTheFolderAreRefused) {
  // A name with no file behind it, one that climbs out of the folder, and an empty one. All three
  // must end in an AssetError whose message mentions "skeletons".
  for (const char* name : {"no_such_rig", "../config/x", ""}) {
    try {
      SkeletonData::Load(name);
      FAIL() << name;
    } catch (const AssetError& e) {
      EXPECT_NE(std::string(e.what()).find("skeletons"), std::string::npos) << e.what();
    }
  }
}

// Scene is reached through static calls and so is shared by all tests in the process. Resetting on
// both sides keeps objects from an earlier test out and leaves none behind.
class SkeletonAssetTest : public ::testing::Test {
 protected:
  void SetUp() override { Scene::ResetForTests(); }
  void TearDown() override { Scene::ResetForTests(); }
};

TEST_F(SkeletonAssetTest, BrokenRigLeavesAQuietComponentThatDrawsNothing) {
  GameObject* go = Scene::CreateObject("unit");
  go->transform.localPosition = {3, 1, 0};
  auto* s = go->AddComponent<SkeletonAnimation>();  // Awake ran with no name: nothing loaded
  s->skeletonName = "no_such_rig";
  // With no usable data these calls report failure through their return values instead of
  // throwing.
  EXPECT_FALSE(s->SetAnimation(0, "walk", true));
  EXPECT_FALSE(s->SetSkin("red_0"));
  EXPECT_EQ(s->GetCurrentAnimationName(), "");
  // With no anchor to look up, the answer is the object's own position, here (3, 1).
  EXPECT_EQ(s->GetAnchorWorldPosition("text"), Vector2(3, 1));
  // Several frames are stepped to show that updating without data is harmless too, not only the
  // direct calls.
  for (int i = 0; i < 3; ++i) Scene::StepFrame(1.f / 60.f);
  DrawList list;
  s->Draw(list);
  EXPECT_TRUE(list.commands().empty());
}

// The shipped figure: what the game and other rigs rely on.
TEST_F(SkeletonAssetTest, StickmanHasTheSharedBonesAnimationsSkinsAndStandsOnItsOrigin) {
  SkeletonAnimation* s = nullptr;
  {
    Scene::BuildScope build;  // settings first, Awake when the build closes, as templates do
    s = Scene::CreateObject("unit")->AddComponent<SkeletonAnimation>();
    s->skeletonName = "stickman";
  }
  // Fatal, because the next line dereferences the pointer.
  ASSERT_NE(s->skeletonData(), nullptr);
  const SkeletonData& d = *s->skeletonData();
  // The Find functions return an index, and a negative one means the name was not found.
  for (const char* bone : {"root", "hip", "torso", "neck", "head", "upperArmL", "upperArmR", "foreArmL", "foreArmR",
                           "handL", "handR", "thighL", "thighR", "shinL", "shinR", "weapon"})
    EXPECT_GE(d.FindBone(bone), 0) << bone;
  for (const char* anim : {"idle", "walk", "run", "attack", "hurt", "die"}) EXPECT_TRUE(s->HasAnimation(anim)) << anim;
  for (const char* skin : {"default", "black_0", "red_0", "black_1"}) EXPECT_GE(d.FindSkin(skin), 0) << skin;
  EXPECT_GE(d.FindAnchor("text"), 0);

  const Animation* attack = d.FindAnimation("attack");
  // Must be fatal: the lines below index the first event.
  ASSERT_EQ(attack->events.size(), 1u);
  EXPECT_EQ(attack->events[0].name, "hit");
  EXPECT_GT(attack->events[0].time, 0.1f) << "the strike comes after the wind-up";
  EXPECT_LT(attack->events[0].time, attack->duration - 0.1f) << "and before the follow-through";

  // Rest pose: feet on the origin, head top about 1.6 units up.
  DrawList list;
  s->Draw(list);
  // Both start far outside the figure, so the first point replaces them.
  float lowest = 1e9f, highest = -1e9f;
  for (const DrawCommand& c : list.commands()) {
    // Points mark a circle's centre or the middle of a stroke, so the visible edge lies a radius
    // or half a width further out. A circle of radius 0.2 centred at y = 1.4 would reach 1.6.
    float pad = c.kind == DrawKind::Circle ? c.radius : c.width * 0.5f;
    for (Vector2 p : list.PointsOf(c)) {
      lowest = std::min(lowest, p.y - pad);
      highest = std::max(highest, p.y + pad);
    }
  }
  EXPECT_NEAR(lowest, 0.f, 0.03f);
  EXPECT_NEAR(highest, 1.6f, 0.05f);

  // The helmet skin adds a shape the plain one lacks.
  size_t plain = list.commands().size();
  ASSERT_TRUE(s->SetSkin("black_1"));
  // The plain count was taken before this; emptying the list makes the next count cover the helmet
  // drawing alone.
  list.Clear();
  s->Draw(list);
  EXPECT_GT(list.commands().size(), plain);

  // The walk bobs: the hip rises and falls over a cycle.
  s->SetAnimation(0, "walk", true);
  // 48 steps of 1/60 make 0.8 seconds. Only the spread between the lowest and highest hip is
  // compared, so the walk can be retuned as long as it moves more than 0.02 units.
  float low = 1e9f, high = -1e9f;
  for (int i = 0; i < 48; ++i) {
    s->Advance(1.f / 60.f);
    float y = s->GetBoneWorldPosition("hip").y;
    low = std::min(low, y);
    high = std::max(high, y);
  }
  EXPECT_GT(high - low, 0.02f);
}

}  // namespace
