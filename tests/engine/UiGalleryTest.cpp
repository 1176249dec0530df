/*
 * Loads the gallery scene at three window sizes and checks its layout, its draw commands and its
 * buttons. Sections are compared with the screen and with one another, then ExpectContained walks
 * down the children of each. Buttons are tapped last, because a press may change what the earlier
 * checks look at.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "engine/tween/Tweens.h"
#include "game/app/UiGalleryScene.h"

using namespace rc;
using rc::test::UiFixture;

namespace {

// The slack of 0.01 lets neighbours share an edge without counting as overlapping.
bool Overlap(const Rect& a, const Rect& b) {
  return a.x < b.x + b.w - 0.01f && b.x < a.x + a.w - 0.01f && a.y < b.y + b.h - 0.01f && b.y < a.y + a.h - 0.01f;
}
bool Inside(const Rect& inner, const Rect& outer) {
  return inner.x >= outer.x - 0.01f && inner.y >= outer.y - 0.01f && inner.x + inner.w <= outer.x + outer.w + 0.01f &&
         inner.y + inner.h <= outer.y + outer.h + 0.01f;
}

// Every element under `o` must lie inside `bounds`, except what a scroll view scrolls; controls
// side by side must not cover each other.
void ExpectContained(const GameObject* o, const Rect& bounds, const std::string& section) {
  // The list is local to one call, so only siblings are compared with each other. The recursion
  // below passes the same bounds down, holding deeper elements to the section and not just to
  // their parent.
  std::vector<std::pair<const GameObject*, Rect>> controls;
  for (const GameObject* child : o->children()) {
    if (child->GetComponent<Selectable>()) {
      Rect r = child->GetComponent<RectTransform>()->GetWorldRect();
      for (auto& [other, rect] : controls) EXPECT_FALSE(Overlap(r, rect)) << child->name << " covers " << other->name;
      controls.push_back({child, r});
    }
    const RectTransform* rt = child->GetComponent<RectTransform>();
    if (rt) {
      EXPECT_TRUE(Inside(rt->GetWorldRect(), bounds)) << child->name << " sticks out of " << section;
    }
    const ScrollRect* scroll = child->GetComponent<ScrollRect>();
    if (!scroll) ExpectContained(child, bounds, section);
  }
}

class UiGalleryTest : public UiFixture {};

TEST_F(UiGalleryTest, SectionsFitTheScreenWithoutOverlapAndEveryButtonCanBePressed) {
  RegisterUiGalleryScene();
  for (Vector2 window : {Vector2{1920, 1080}, Vector2{1280, 720}, Vector2{1024, 768}}) {
    SCOPED_TRACE(window.x);
    Scene::ResetForTests();
    SetWindow(int(window.x), int(window.y));
    Scene::LoadSceneImmediately("ui-gallery");
    ASSERT_EQ(Scene::activeSceneName(), "ui-gallery");
    Frame(3);
    GameObject* root = Scene::Find("Board");
    ASSERT_NE(root, nullptr);
    // World rects are in canvas units, so the screen is the canvas size and not the window size.
    Rect screen{0, 0, Canvas::size().x, Canvas::size().y};
    std::vector<Rect> sections;
    for (const GameObject* s : root->children()) {
      Rect r = s->GetComponent<RectTransform>()->GetWorldRect();
      EXPECT_TRUE(Inside(r, screen)) << s->name << " is off the screen";
      for (const Rect& other : sections) EXPECT_FALSE(Overlap(r, other)) << s->name << " overlaps another section";
      sections.push_back(r);
      ExpectContained(s, r, s->name);
    }
    EXPECT_EQ(sections.size(), 9u);

    DrawList list;
    Canvas::DrawAll(list, window);
    EXPECT_GT(list.commands().size(), 150u);
    int open = 0;
    // Adds 1 for a push and takes 1 off for a pop, so any surplus of either leaves a non-zero sum.
    for (const DrawCommand& c : list.commands()) open += c.kind == DrawKind::PushClip ? 1 : c.kind == DrawKind::PopClip ? -1 : 0;
    EXPECT_EQ(open, 0) << "clips are balanced";

    // Press every visible button: nothing may break, whatever it does.
    for (Button* b : Scene::FindObjectsOfType<Button>()) {
      Rect r = b->GetComponent<RectTransform>()->GetWorldRect();
      // Buttons that are not wholly on the screen, such as ones scrolled out of it, are skipped.
      if (Inside(r, screen)) Tap(r.Center());
    }
    Frame(2);
  }
  Tweens::KillAll();
}

}  // namespace
