// The shipped rigs of the troop classes and the statue: what the unit controller, the battle and
// the renderer rely on. The files are made by tools/rigs/make_rigs.py; these tests read them the
// way the game does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/anim/SkeletonData.h"
#include "engine/anim/SkeletonDrawer.h"
#include "engine/anim/SkeletonPose.h"
#include "engine/render/DrawList.h"

using namespace rc;

namespace {

// Turns a load exception into a test failure and a null pointer, so each test checks for null
// before going on.
std::shared_ptr<const SkeletonData> Rig(const std::string& name) {
  try {
    return SkeletonData::Load(name);
  } catch (const std::exception& e) {
    ADD_FAILURE() << e.what();
    return nullptr;
  }
}

/// The pose of `anim` at `time` in the figure's own space.
SkeletonPose PoseAt(const SkeletonData& d, const Animation* anim, float time) {
  // The rest pose is set first, so whatever the animation leaves alone stands at rest. World
  // matrices come last because they are worked out from the bones' local values.
  SkeletonPose pose;
  pose.Reset(&d);
  pose.SetToRest();
  if (anim) anim->Apply(pose, time);
  pose.ComputeWorld(BoneMatrix{});
  return pose;
}

// The anchor must exist in the rig: FindAnchor answers below 0 for an unknown name, and the cast
// would turn that into a huge index.
Vector2 AnchorAt(const SkeletonData& d, const SkeletonPose& pose, const std::string& name) {
  const AnchorData& a = d.anchors[size_t(d.FindAnchor(name))];
  return pose.world[size_t(a.bone)].Apply(a.position);
}

// Starts inside out, so the first Add sets all four sides; if nothing was drawn it stays that way,
// with maxY at -1e9. The radius widens each point: (1, 2) with r 0.5 covers 0.5 to 1.5 across and
// 1.5 to 2.5 up.
struct Bounds {
  float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
  void Add(Vector2 p, float r = 0.f) {
    minX = std::min(minX, p.x - r), maxX = std::max(maxX, p.x + r);
    minY = std::min(minY, p.y - r), maxY = std::max(maxY, p.y + r);
  }
};

/// What a skin draws at a pose (only slot `only` when given), ignoring invisible shapes.
Bounds Drawn(const SkeletonData& d, const SkeletonPose& pose, const std::string& skin, const char* only = nullptr) {
  // A copy, because the rig is shared and const; setting a slot's attachment to -1 in it leaves
  // that slot undrawn. Attachments and slots share one index.
  SkinData worn = d.skins[size_t(d.FindSkin(skin))];
  if (only)
    for (size_t s = 0; s < worn.attachments.size(); ++s)
      if (d.slots[s].name != only) worn.attachments[s] = -1;
  DrawList list;
  SkeletonDrawer::Draw(d, pose, worn, Color::White(), list);
  Bounds b;
  for (const DrawCommand& c : list.commands()) {
    if (c.color.a < 0.01f) continue;
    float r = c.kind == DrawKind::Circle || c.kind == DrawKind::Ring ? c.radius : c.width * 0.5f;
    for (Vector2 p : list.PointsOf(c)) b.Add(p, r);
  }
  return b;
}

// ---- every rig ------------------------------------------------------------------------------

struct RigCase {
  const char* rig;
  float height;  // top of the head above the feet at rest, world units (within 12%)
  std::vector<const char*> skins;
  std::vector<const char*> anchors;
};

// googletest finds this by argument lookup and names the rig in a failure instead of dumping the
// struct's bytes.
void PrintTo(const RigCase& c, std::ostream* os) { *os << c.rig; }

const std::vector<const char*> kTiers = {"default", "black_0", "black_1", "black_2", "black_3",
                                         "red_0",   "red_1",   "red_2",   "red_3"};

class RigFileTest : public ::testing::TestWithParam<RigCase> {};

TEST_P(RigFileTest, LoadsWithItsSkinsAndAnchorsAndStandsOnItsOrigin) {
  const RigCase& c = GetParam();
  auto d = Rig(c.rig);
  ASSERT_NE(d, nullptr);
  for (const char* skin : c.skins) EXPECT_GE(d->FindSkin(skin), 0) << "skin " << skin;
  for (const char* anchor : c.anchors) EXPECT_GE(d->FindAnchor(anchor), 0) << "anchor " << anchor;
  EXPECT_LE(d->bones.size(), 24u) << "a battlefield poses hundreds of these every frame";

  SkeletonPose rest = PoseAt(*d, nullptr, 0.f);
  for (const char* skin : c.skins) {
    // A missing skin has already failed above and would index out of range in Drawn; a rig without
    // a head slot or text anchor has nothing to measure here.
    if (d->FindSkin(skin) < 0 || d->FindSlot("head") < 0 || d->FindAnchor("text") < 0) continue;
    Bounds b = Drawn(*d, rest, skin), head = Drawn(*d, rest, skin, "head");
    EXPECT_NEAR(b.minY, 0.f, 0.03f) << skin << ": the feet (or the base) stand on the origin";
    // For a 1.6 unit figure the top of the head may lie between about 1.41 and 1.79.
    EXPECT_NEAR(head.maxY, c.height, c.height * 0.12f) << skin;
    // The middle of the head may be off the origin by a quarter of the height, 0.4 for a 1.6 unit
    // figure, which leaves room for a leaning stance.
    EXPECT_LT(std::fabs((head.minX + head.maxX) * 0.5f), c.height * 0.25f) << skin << ": standing over its origin";
    EXPECT_GT(AnchorAt(*d, rest, "text").y, head.maxY) << "floating numbers start above the head";
  }
}

// The same skins as kTiers plus four for the tower, which only archer_tower must have.
const std::vector<const char*> kTowerTiers = {"default", "black_0", "black_1", "black_2", "black_3", "red_0",
                                              "red_1", "red_2", "red_3", "tower_black_0", "tower_black_1",
                                              "tower_black_2", "tower_black_3"};

// The tower archer's height is a 1.6 figure on a deck at 2.5, hence 4.1. The rig name becomes the
// test's name, so a rig may be listed only once and its name must be letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Shipped, RigFileTest,
    ::testing::Values(
        RigCase{"sword", 1.6f, kTiers, {"text", "chest", "weaponTip"}},
        RigCase{"spear", 1.6f, kTiers, {"text", "chest", "weaponTip"}},
        RigCase{"spear_king", 1.6f, {"default", "black_legend", "red_0", "red_1", "red_2", "red_3"}, {"text", "chest"}},
        RigCase{"archer", 1.6f, kTiers, {"text", "chest", "shotPoint"}},
        RigCase{"archer_tower", 4.1f, kTowerTiers, {"text", "chest", "shotPoint"}},
        RigCase{"wizard", 1.6f, kTiers, {"text", "chest", "shotPoint", "weaponTip"}},
        RigCase{"giant", 4.8f, kTiers, {"text", "chest", "boneEff"}},
        RigCase{"giant_king", 5.0f, {"default", "black_king", "red_0", "red_1", "red_2", "red_3"},
                {"text", "chest", "boneEff"}},
        RigCase{"healer", 1.6f, {"default", "red_0", "red_1", "red_2", "red_3"}, {"text", "chest", "weaponTip"}},
        RigCase{"miner", 1.6f, kTiers, {"text", "chest", "weaponTip"}},
        RigCase{"statue", 4.0f, {"default", "black", "red"}, {"text", "chest"}}),
    [](const auto& info) { return std::string(info.param.rig); });

// ---- animations the unit controller plays ---------------------------------------------------

struct AnimCase {
  const char* rig;
  const char* animation;
  bool loops;                        // played looped: its last pose must be its first
  std::vector<const char*> events;   // names, in time order
  // Optional: where `anchor` is when the event fires (the blow lands there).
  const char* anchor = nullptr;
  // The defaults are so wide that a limit left out always passes. Mind the order in the table:
  // 0.7, 1.4, 0.6 means x above 0.7 and y between 0.6 and 1.4.
  float minX = -1e9f, maxY = 1e9f, minY = -1e9f;
};

void PrintTo(const AnimCase& c, std::ostream* os) { *os << c.rig << "." << c.animation; }

class RigAnimationTest : public ::testing::TestWithParam<AnimCase> {};

// At the fastest attack speed (time scale 2.2) a blow must still leave two 0.02 s physics steps
// before its animation ends, or the unit switches animation before the weapon's trigger lands.
constexpr float kMinLead = 0.15f;
const char* const kHit = "hit";

/// Top of the head above the ground, at a pose.
float HeadTop(const SkeletonData& d, const SkeletonPose& pose) { return Drawn(d, pose, "default", "head").maxY; }

// Every case is checked for its length and events; the death, knock-down and loop checks further
// down apply only to the animations they concern.
TEST_P(RigAnimationTest, ExistsWithItsEventsInTimeAndLoopsSeamlessly) {
  const AnimCase& c = GetParam();
  auto d = Rig(c.rig);
  ASSERT_NE(d, nullptr);
  const Animation* a = d->FindAnimation(c.animation);
  ASSERT_NE(a, nullptr) << c.rig << " has no animation " << c.animation;
  EXPECT_GT(a->duration, 0.1f);

  // Fatal on a mismatch, because the loop below indexes both lists with the same i. An empty list
  // in the table therefore means the animation must have no events at all.
  ASSERT_EQ(a->events.size(), c.events.size());
  for (size_t i = 0; i < c.events.size(); ++i) {
    const AnimationEvent& e = a->events[i];
    EXPECT_EQ(e.name, c.events[i]);
    EXPECT_GT(e.time, 0.05f) << "an action has a wind-up before it lands";
    // At time scale 2.2 a lead of 0.15 s shrinks to about 0.068 s, which still holds two steps of
    // 0.02 s. The 1e-4 absorbs float rounding.
    EXPECT_GE(a->duration - e.time, kMinLead - 1e-4f) << e.name << " at " << e.time << " of " << a->duration;
    if (c.anchor) {  // the blow lands where it should
      // Posed at the event's own time, so the limits judge the weapon at the very moment of the
      // blow.
      Vector2 p = AnchorAt(*d, PoseAt(*d, a, e.time), c.anchor);
      EXPECT_GT(p.x, c.minX) << c.anchor << " at the blow";
      EXPECT_LT(p.y, c.maxY) << c.anchor << " at the blow";
      EXPECT_GT(p.y, c.minY) << c.anchor << " at the blow";
    }
  }

  // A unit's death ends lying still; being knocked down ends standing again.
  if (c.animation == std::string("dead") && d->FindSlot("head") >= 0 && d->FindSlot("plinth") < 0) {
    SkeletonPose rest = PoseAt(*d, nullptr, 0.f);
    float ground = Drawn(*d, rest, "default", "footR").minY;  // the tower's archer stands on its deck
    // Measured from the feet rather than the origin: a tower archer with its head at 4.1 on a deck
    // at 2.5 stands 1.6 tall, and must end less than 0.48 above the deck.
    float standing = HeadTop(*d, rest) - ground;
    // Comparing the end with the pose 0.1 s earlier shows that the body has stopped moving, not
    // just that it is low.
    SkeletonPose end = PoseAt(*d, a, a->duration), before = PoseAt(*d, a, a->duration - 0.1f);
    EXPECT_NEAR(a->duration, 1.f, 0.25f);
    EXPECT_LT(HeadTop(*d, end) - ground, standing * 0.3f) << "lies down";
    for (size_t b = 0; b < d->bones.size(); ++b)
      EXPECT_NEAR(end.bones[b].rotation, before.bones[b].rotation, 0.5f) << d->bones[b].name << " lies still";
  }
  if (c.animation == std::string("fall")) {
    // Sampled at 40% of the animation, when the figure must be down: a head at 1.6 has to be below
    // 0.64. Heights are taken from the origin here, which suits the fall cases because the tower
    // archer has none.
    SkeletonPose rest = PoseAt(*d, nullptr, 0.f), mid = PoseAt(*d, a, a->duration * 0.4f);
    EXPECT_LT(HeadTop(*d, mid), HeadTop(*d, rest) * 0.4f) << "knocked down";
    EXPECT_NEAR(HeadTop(*d, PoseAt(*d, a, a->duration)), HeadTop(*d, rest), 0.02f) << "and up again";
  }

  if (c.loops) {
    SkeletonPose first = PoseAt(*d, a, 0.f), last = PoseAt(*d, a, a->duration);
    for (size_t b = 0; b < d->bones.size(); ++b) {
      const BoneLocal &p = first.bones[b], &q = last.bones[b];
      // remainder folds whole turns away, so a bone that ends at 360 degrees after starting at 0
      // still counts as seamless.
      EXPECT_NEAR(std::remainder(p.rotation - q.rotation, 360.f), 0.f, 0.5f) << d->bones[b].name;
      EXPECT_NEAR(p.x, q.x, 0.005f) << d->bones[b].name;
      EXPECT_NEAR(p.y, q.y, 0.005f) << d->bones[b].name;
      EXPECT_NEAR(p.scaleX, q.scaleX, 0.005f) << d->bones[b].name;
    }
    // Slot alpha is compared too, since a part that fades would pop at the seam even with every
    // bone in place.
    for (size_t s = 0; s < d->slots.size(); ++s)
      EXPECT_NEAR(first.slotColors[s].a, last.slotColors[s].a, 0.01f) << d->slots[s].name;
  }
}

// The move, rest and death animations every unit class has, besides its own.
std::vector<AnimCase> Common(const char* rig, const char* move, const char* rest = "relax", bool fall = false) {
  // None of these may carry events. Only idle and the move animation loop, so only they are
  // checked for a seam.
  std::vector<AnimCase> out = {{rig, "idle", true, {}}, {rig, rest, false, {}}, {rig, move, true, {}},
                               {rig, "dead", false, {}}};
  if (fall) out.push_back({rig, "fall", false, {}});
  return out;
}

std::vector<AnimCase> AllAnimations() {
  std::vector<AnimCase> all;
  // Takes a vector by value so that the calls below can pass either Common's result or a braced
  // list.
  auto add = [&](std::vector<AnimCase> v) { all.insert(all.end(), v.begin(), v.end()); };
  // rig, animation, loops, events[, anchor where the blow lands: in front of x, below y, above y]
  add(Common("sword", "run_30fr", "relax", true));
  add({{"sword", "stab", false, {kHit}, "weaponTip", 0.7f, 1.4f, 0.6f},
       {"sword", "jump_attack", false, {kHit}, "weaponTip", 0.7f, 0.9f}});
  for (const char* spear : {"spear", "spear_king"}) {
    // Compared as a std::string, by content, since equal literals need not share an address. Only
    // the plain spear is given a fall.
    add(Common(spear, "run_30fr", "relax", spear == std::string("spear")));
    add({{spear, "stab", false, {kHit}, "weaponTip", 1.3f, 1.6f, 0.7f},
         {spear, "low_stab", false, {kHit}, "weaponTip", 1.1f, 0.7f}});
  }
  for (const char* archer : {"archer", "archer_tower"}) {
    bool tower = archer == std::string("archer_tower");
    // Added to the height limits of the shot: the arrow leaves between 1.0 and 1.5 on the ground,
    // and between 3.5 and 4.0 on the tower.
    float deck = tower ? 2.5f : 0.f;
    add(Common(archer, "run_30fr", "relax", !tower));
    add({{archer, "attack_1", false, {}}, {archer, "attack_2", false, {}},
         {archer, "attack_3", false, {kHit}, "shotPoint", -0.4f, deck + 1.5f, deck + 1.0f},
         {archer, "attack_4", false, {}}});
  }
  for (const char* giant : {"giant", "giant_king"}) {
    add(Common(giant, "walk"));
    // No lower limit is given: the effect point only has to be more than 1.0 in front and below
    // 1.0.
    add({{giant, "attack_2", false, {kHit}, "boneEff", 1.0f, 1.0f},
         {giant, "attack_3", false, {kHit}, "boneEff", 1.0f, 1.0f}});
  }
  add(Common("wizard", "walk", "idle2"));
  // The first gives only a distance in front; the second names no anchor, so only its event's name
  // and timing are checked.
  add({{"wizard", "magic_attack", false, {kHit}, "shotPoint", 0.5f},
       {"wizard", "magic_evocation", false, {kHit}}});
  add(Common("healer", "walk"));
  // Both x and the upper limit are left open; the staff only has to be raised above 2.2, well over
  // a 1.6 unit figure's head.
  add({{"healer", "attack", false, {kHit}, "weaponTip", -1e9f, 1e9f, 2.2f}});
  add(Common("miner", "go_back", "relax", true));
  // The one attack that loops, so it must pass both the event checks and the seam check.
  add({{"miner", "attack", true, {kHit}, "weaponTip", 0.4f, 0.35f}});
  add({{"statue", "idle", true, {}}, {"statue", "break_1", false, {}}, {"statue", "break_2", false, {}},
       {"statue", "break_3", false, {}}, {"statue", "dead", false, {}}});
  return all;
}

// The test name joins rig and animation, so each pair may appear only once in AllAnimations.
INSTANTIATE_TEST_SUITE_P(Shipped, RigAnimationTest, ::testing::ValuesIn(AllAnimations()),
                         [](const auto& info) { return std::string(info.param.rig) + "_" + info.param.animation; });

// ---- the statue's stages --------------------------------------------------------------------

/// Cracks drawn at full size (their bones grow from nothing), and slots still showing.
struct StatueLook {
  int cracks = 0;
  int visible = 0;
};

StatueLook LookAt(const SkeletonData& d, const char* animation, bool atEnd) {
  // With no animation, or one the rig does not have, the statue is looked at in its rest pose.
  const Animation* a = animation ? d.FindAnimation(animation) : nullptr;
  SkeletonPose pose = PoseAt(d, a, a && atEnd ? a->duration : 0.f);
  StatueLook look;
  for (size_t s = 0; s < d.slots.size(); ++s) {
    // A slot counts as shown when it is not faded out and its bone is past half size, so a crack
    // that has not yet grown is left out.
    bool shown = pose.slotColors[s].a > 0.01f && pose.world[size_t(d.slots[s].bone)].Scale() > 0.5f;
    if (!shown) continue;
    ++look.visible;
    // rfind starting at 0 can match only at the beginning, which makes this a prefix test.
    if (d.slots[s].name.rfind("crack", 0) == 0) ++look.cracks;
  }
  return look;
}

TEST(StatueRig, StandsWholeUntilHitThenEachStageAddsCracksAndTheLastLeavesRubble) {
  auto d = Rig("statue");
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(LookAt(*d, nullptr, false).cracks, 0) << "a statue that plays nothing stands whole";
  EXPECT_EQ(LookAt(*d, "idle", true).cracks, 0);
  // Carries the crack count from one stage to the next, so the stages must be listed in the order
  // they are played.
  int before = 0;
  for (const char* stage : {"break_1", "break_2", "break_3"}) {
    StatueLook start = LookAt(*d, stage, false), end = LookAt(*d, stage, true);
    EXPECT_EQ(start.cracks, before) << stage << " starts where the previous stage ended";
    EXPECT_GT(end.cracks, before) << stage << " adds cracks";
    // If nothing fell off, the visible slots would grow by exactly the new cracks: 10 slots and 2
    // new cracks would make 12. Fewer than that means some piece has vanished.
    EXPECT_LT(end.visible, start.visible + (end.cracks - start.cracks)) << stage << " knocks a chip off";
    before = end.cracks;
  }
  const Animation* dead = d->FindAnimation("dead");
  ASSERT_NE(dead, nullptr);
  EXPECT_NEAR(dead->duration, 1.5f, 0.3f);
  // `before` now holds the count at the end of break_3.
  EXPECT_EQ(LookAt(*d, "dead", false).cracks, before) << "the collapse starts from the last stage";
  SkeletonPose end = PoseAt(*d, dead, dead->duration);
  Bounds fallen = Drawn(*d, end, "red");
  // The standing statue's head is at about 4.0, so what is left must be little more than half as
  // high.
  EXPECT_LT(fallen.maxY, 2.2f) << "nothing of the figure is left standing";
  EXPECT_GE(d->FindSlot("head"), 0);
  EXPECT_LT(end.slotColors[size_t(d->FindSlot("head"))].a, 0.01f) << "the pieces are gone into the rubble";
}

// ---- the generator ----------------------------------------------------------------------------

// The rigs are generated; a hand edit to a shipped file, or a generator change whose output was
// not written, is caught here (where python3 is installed).
TEST(RigGenerator, ShippedFilesAreWhatTheGeneratorMakes) {
  // Asks the shell whether python3 runs, with its output thrown away; any result but 0 skips the
  // test instead of failing it.
  if (std::system("python3 --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "no python3";
  // The tools folder is looked for beside the assets folder, so the path does not depend on where
  // the test is started.
  std::filesystem::path script =
      std::filesystem::path(RIDGECROWN_SOURCE_ASSETS).parent_path() / "tools" / "rigs" / "make_rigs.py";
  ASSERT_TRUE(std::filesystem::exists(script)) << script;
  // The quotes keep a path with spaces in one piece for the shell.
  std::string command = "python3 '" + script.string() + "' --check";
  EXPECT_EQ(std::system(command.c_str()), 0) << "run tools/rigs/make_rigs.py and commit its output";
}

}  // namespace
