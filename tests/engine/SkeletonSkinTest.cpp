/*
 * Checks what SkeletonAnimation::Draw emits for the test rig: which shapes, in what order, and
 * with what size and colour. The fixture puts the rig at x = 2 and keeps one DrawList, which Drawn
 * empties and refills. Tests change the skin, tint, scale, flip or animation, redraw, and then
 * look at commands by index: 0 is the body, 1 the arm and 2 the hat when a skin shows it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "SkeletonTestRig.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Scene.h"
#include "engine/render/DrawList.h"

using namespace rc;

namespace {

class SkeletonSkinTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Scene::ResetForTests();
    rig = testrig::Make({2, 0, 0});
  }
  void TearDown() override { Scene::ResetForTests(); }
  // Refills the shared list, so references to earlier commands must not be used after calling
  // this.
  const DrawList& Drawn() {
    list.Clear();
    rig->Draw(list);
    return list;
  }
  // Also redraws, which is why tests may inspect `list` straight after calling it.
  std::vector<DrawKind> Kinds() {
    std::vector<DrawKind> out;
    for (const DrawCommand& c : Drawn().commands()) out.push_back(c.kind);
    return out;
  }
  SkeletonAnimation* rig = nullptr;
  DrawList list;
};

void ExpectPoint(Vector2 got, Vector2 want) {
  EXPECT_NEAR(got.x, want.x, 1e-5f);
  EXPECT_NEAR(got.y, want.y, 1e-5f);
}

void ExpectColor(Color got, Color want) {
  EXPECT_NEAR(got.r, want.r, 1e-3f);
  EXPECT_NEAR(got.g, want.g, 1e-3f);
  EXPECT_NEAR(got.b, want.b, 1e-3f);
  EXPECT_NEAR(got.a, want.a, 1e-3f);
}

TEST_F(SkeletonSkinTest, DefaultSkinDrawsSlotsInOrderInWorldUnits) {
  EXPECT_EQ(Kinds(), (std::vector<DrawKind>{DrawKind::Circle, DrawKind::Line})) << "the hat slot is empty";
  const DrawCommand& body = list.commands()[0];
  const DrawCommand& arm = list.commands()[1];
  // A circle's first point is its centre, at the root; a line's second point is its far end, one
  // unit along the arm from x = 2.
  ExpectPoint(list.PointsOf(body)[0], Vector2(2, 0));
  EXPECT_FLOAT_EQ(body.radius, 0.5f);
  ExpectColor(body.color, Color::FromHex("#808080"));
  ExpectPoint(list.PointsOf(arm)[1], Vector2(3, 0));
  EXPECT_FLOAT_EQ(arm.width, 0.1f);

  rig->transform().localScale = {2, 2, 1};
  Drawn();
  EXPECT_FLOAT_EQ(list.commands()[0].radius, 1.f) << "sizes follow the object's scale";
  EXPECT_FLOAT_EQ(list.commands()[1].width, 0.2f);
}

TEST_F(SkeletonSkinTest, SkinsRecolourAddAndSwapAttachments) {
  ASSERT_TRUE(rig->SetSkin("red"));
  Drawn();
  ExpectColor(list.commands()[0].color, {1, 0, 0, 1});
  ExpectColor(list.commands()[1].color, {1, 0, 0, 1});

  // The red skin's "*" colour still reaches the arm through "extends", while the entry naming the
  // hat slot wins over it there.
  ASSERT_TRUE(rig->SetSkin("hat"));  // red plus a green hat
  EXPECT_EQ(Kinds(), (std::vector<DrawKind>{DrawKind::Circle, DrawKind::Line, DrawKind::Polygon}));
  ExpectColor(list.commands()[1].color, {1, 0, 0, 1});
  ExpectColor(list.commands()[2].color, {0, 1, 0, 1});
  ExpectPoint(list.PointsOf(list.commands()[2])[2], Vector2(3.1f, 0.2f));  // the hat sits on the hand

  // This skin does not extend red, so the red from the earlier skins must be gone.
  ASSERT_TRUE(rig->SetSkin("strong"));  // names only the arm: colours come from the default
  Drawn();
  EXPECT_FLOAT_EQ(list.commands()[1].width, 0.3f);
  ExpectColor(list.commands()[0].color, Color::FromHex("#808080"));

  ASSERT_TRUE(rig->SetSkin("default"));
  EXPECT_FLOAT_EQ(Drawn().commands()[1].width, 0.1f);
}

TEST_F(SkeletonSkinTest, TintAndAnimatedSlotColourMultiplyIn) {
  rig->tint = {1, 1, 1, 0.5f};
  rig->SetAnimation(0, "fade", false);
  rig->Advance(0.5f);
  Drawn();
  // Fade keys only the arm slot, so the body gets nothing but the tint's alpha.
  ExpectColor(list.commands()[0].color, Color::FromHex("#808080").WithAlpha(0.5f));
  // Halfway from opaque white to #00000000 each channel is 0.5; the tint then halves the alpha
  // again to 0.25.
  ExpectColor(list.commands()[1].color, {0.5f, 0.5f, 0.5f, 0.25f});
  // The total is now 1.5 seconds, past the last key, so the transparent end value is held.
  rig->Advance(1.f);
  EXPECT_EQ(Kinds(), (std::vector<DrawKind>{DrawKind::Circle})) << "a fully faded slot emits nothing";
}

TEST_F(SkeletonSkinTest, FlipMirrorsTheDrawing) {
  rig->SetSkin("hat");
  rig->flipX = true;
  Drawn();
  // The mirror line is the object's x = 2: the arm's end goes from 3 to 1, and the hat's tip from
  // 3.1 to 0.9.
  ExpectPoint(list.PointsOf(list.commands()[1])[1], Vector2(1, 0));
  ExpectPoint(list.PointsOf(list.commands()[2])[2], Vector2(0.9f, 0.2f));
}

}  // namespace
