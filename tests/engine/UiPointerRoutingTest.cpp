#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "engine/input/PointerTarget.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"

using namespace rc;
using rc::test::UiFixture;

namespace {

// Counts a button's clicks for as long as the counter lives.
struct ClickCounter {
  int clicks = 0;
  Subscription sub;
  explicit ClickCounter(Button* b) : sub(b->onClick.Subscribe([this] { ++clicks; })) {}
};

// A world tap target, with window pixels mapped to world units as canvas units / 100.
struct WorldTarget {
  PointerTarget* target;
  int downs = 0, clicks = 0, drags = 0, endDrags = 0;
  SubscriptionBag subs;
  WorldTarget(Vector2 worldPos, float radius) {
    GameObject* o = Scene::CreateObject("world target");
    o->transform.localPosition = worldPos;
    target = o->AddComponent<PointerTarget>();
    target->radius = radius;
    subs += target->onPointerDown.Subscribe([this](const PointerEventData&) { ++downs; });
    subs += target->onPointerClick.Subscribe([this](const PointerEventData&) { ++clicks; });
    subs += target->onDrag.Subscribe([this](const PointerEventData&) { ++drags; });
    subs += target->onEndDrag.Subscribe([this](const PointerEventData&) { ++endDrags; });
  }
};

class UiPointerRoutingTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    PointerTargetSystem::Instance().screenToWorld = [](Vector2 px) -> std::optional<Vector2> {
      return CanvasScaler::WindowToCanvas(px, Input::screenSize()) / 100.f;
    };
    canvas = UiBuilder::CreateCanvas("ui");
  }
  Button* MakeButton(const std::string& name, Vector2 centre, GameObject* parent = nullptr) {
    Button* b = UiBuilder::CreateButton(name, parent ? parent : &canvas->gameObject(), name);
    b->GetComponent<RectTransform>()->Place({0, 0}, centre, {200, 100}, {0.5f, 0.5f});
    return b;
  }
  Canvas* canvas = nullptr;
};

TEST_F(UiPointerRoutingTest, TheTopmostElementTakesThePress) {
  Button* below = MakeButton("below", {500, 500});
  Button* above = MakeButton("above", {550, 500});  // later sibling: drawn on top
  ClickCounter b(below), a(above);
  Tap({540, 500});  // inside both
  EXPECT_EQ(a.clicks, 1);
  EXPECT_EQ(b.clicks, 0);
  Tap({420, 500});  // only the lower one is here
  EXPECT_EQ(b.clicks, 1);

  // A canvas with a higher sorting order is on top even when it was made earlier... and the
  // lower one's button under it gets nothing.
  Canvas* popup = UiBuilder::CreateCanvas("popup", 10);
  Button* ok = MakeButton("ok", {500, 500}, &popup->gameObject());
  ClickCounter o(ok);
  Canvas* hud = UiBuilder::CreateCanvas("hud", -1);
  Button* under = MakeButton("under", {500, 500}, &hud->gameObject());
  ClickCounter u(under);
  Tap({500, 500});
  EXPECT_EQ(o.clicks, 1);
  EXPECT_EQ(u.clicks + b.clicks + a.clicks, 2);  // unchanged
}

TEST_F(UiPointerRoutingTest, ADisabledButtonBlocksWhatIsUnderItButNeverClicks) {
  WorldTarget world({5.f, 5.f}, 2.f);  // world point (5, 5) = canvas (500, 500)
  Button* enabled = MakeButton("under", {500, 500});
  Button* disabled = MakeButton("locked", {500, 500});
  disabled->interactable = false;
  int sounds = 0;
  Button::clickSoundHook = [&] { ++sounds; };
  ClickCounter e(enabled), d(disabled);
  Down({500, 500});
  Frame();
  EXPECT_TRUE(Input::PointerOverUI());
  EXPECT_FALSE(disabled->isPressed());
  Up({500, 500});
  Frame();
  EXPECT_EQ(d.clicks, 0);
  EXPECT_EQ(e.clicks, 0);
  EXPECT_EQ(world.downs, 0);
  EXPECT_EQ(sounds, 0);
  disabled->Click();  // a shortcut cannot use it either
  EXPECT_EQ(d.clicks, 0);

  disabled->interactable = true;
  Tap({500, 500});
  EXPECT_EQ(d.clicks, 1);
  EXPECT_EQ(sounds, 1) << "the game's click sound plays once per click";
  Button::clickSoundHook = nullptr;
}

TEST_F(UiPointerRoutingTest, ElementsThatDoNotTakePointersLetThemThrough) {
  WorldTarget world({5.f, 5.f}, 2.f);
  Button* button = MakeButton("button", {500, 500});
  ClickCounter c(button);
  Image* glow = UiBuilder::CreateImage("glow", &canvas->gameObject(), Color(1, 1, 1, 0.3f));
  glow->GetComponent<RectTransform>()->Stretch();
  glow->raycastTarget = false;
  Tap({500, 500});
  EXPECT_EQ(c.clicks, 1) << "an image with raycastTarget off is not in the way";

  // A label that takes pointers passes its press up to the button it labels.
  Text* label = button->gameObject().Find("Label")->GetComponent<Text>();
  label->raycastTarget = true;
  Tap({500, 500});
  EXPECT_EQ(c.clicks, 2);

  // A group that lets pointers through hides the whole subtree from them.
  glow->raycastTarget = true;
  glow->gameObject().AddComponent<CanvasGroup>()->blocksRaycasts = false;
  Tap({500, 500});
  EXPECT_EQ(c.clicks, 3);

  // With nothing of the interface there, the world gets the tap.
  Tap({350, 500});
  EXPECT_EQ(world.clicks, 1);
}

TEST_F(UiPointerRoutingTest, TheWorldGetsThePointerOnlyWhenNoInterfaceElementTakesIt) {
  WorldTarget world({5.f, 5.f}, 2.f);
  Image* panel = UiBuilder::CreatePanel("panel", &canvas->gameObject());
  panel->GetComponent<RectTransform>()->Place({0, 0}, {500, 500}, {100, 100}, {0.5f, 0.5f});

  Down({500, 500});  // over the panel (no handler, still the interface's)
  Frame();
  EXPECT_TRUE(Input::PointerOverUI());
  EXPECT_TRUE(Input::GetMouseButtonDown(0)) << "the game still sees the raw button";
  Up({500, 500});
  Frame();
  EXPECT_TRUE(Input::PointerOverUI()) << "the release frame still belongs to the interface";
  EXPECT_EQ(world.downs, 0);

  Frame();
  Down({620, 500});  // beside the panel, inside the world target
  Frame();
  EXPECT_FALSE(Input::PointerOverUI());
  EXPECT_EQ(world.downs, 1);
  // Dragging the world press across the panel keeps it in the world.
  Move({500, 500});
  Frame();
  EXPECT_EQ(world.drags, 1);
  Up({500, 500});
  Frame();
  EXPECT_EQ(world.endDrags, 1);
  EXPECT_EQ(world.clicks, 0) << "a drag is not a click";
}

TEST_F(UiPointerRoutingTest, AClickNeedsTheReleaseOverThePressedButton) {
  Button* a = MakeButton("a", {500, 500});
  Button* b = MakeButton("b", {900, 500});
  ClickCounter ca(a), cb(b);
  Down({500, 500});
  Frame();
  EXPECT_TRUE(a->isPressed());
  Move({900, 500});
  Frame();
  Up({900, 500});
  Frame();
  EXPECT_FALSE(a->isPressed());
  EXPECT_EQ(ca.clicks + cb.clicks, 0);

  // Wobbling on the button and coming back still clicks (a button does not drag).
  Drag({500, 500}, {560, 520}, 3, false);
  Move({500, 500});
  Frame();
  Up({500, 500});
  Frame();
  EXPECT_EQ(ca.clicks, 1);
}

TEST_F(UiPointerRoutingTest, ButtonsInAScrollViewClickOnATapButNotOnADrag) {
  ScrollRect* view = UiBuilder::CreateScrollView("list", &canvas->gameObject());  // (660,340)..(1260,740)
  view->content->sizeDelta = {600, 1200};
  Button* item = UiBuilder::CreateButton("item", &view->content->gameObject(), "item");
  item->GetComponent<RectTransform>()->Place({0.5f, 1}, {0, -60}, {400, 100});  // canvas y 580..680
  ClickCounter c(item);
  Tap({960, 630});
  EXPECT_EQ(c.clicks, 1);
  Drag({960, 630}, {960, 730});
  EXPECT_EQ(c.clicks, 1) << "the scroll view took the drag";
  EXPECT_GT(view->content->anchoredPosition.y, 50.f);

  // Scrolled out of the view, the button is hidden and cannot be hit where it now lies.
  view->content->anchoredPosition = {0, 300};  // item now at canvas y 880..980, above the view
  Tap({960, 930});
  EXPECT_EQ(c.clicks, 1);
}

TEST_F(UiPointerRoutingTest, WorldTargetsPickTheBestHitAndSurviveDestruction) {
  WorldTarget low({5.f, 5.f}, 1.f);
  WorldTarget high({5.5f, 5.f}, 1.f);
  high.target->priority = 1;
  WorldTarget box({10.f, 5.f}, 0.f);
  box.target->shape = PointerTarget::Shape::Box;
  box.target->size = {2.f, 0.5f};

  Tap({520, 500});  // inside both circles: the higher priority wins though it is farther
  EXPECT_EQ(high.clicks, 1);
  EXPECT_EQ(low.clicks, 0);
  Tap({1090, 510});  // inside the wide box
  Tap({1000, 540});  // above it
  EXPECT_EQ(box.clicks, 1);

  // The target dies while pressed: the release finds nothing and nothing breaks.
  Down({550, 500});
  Frame();
  Scene::Destroy(&high.target->gameObject());
  Frame();
  Up({550, 500});
  Frame();
  EXPECT_EQ(high.clicks, 1);
  EXPECT_EQ(low.clicks, 0) << "the press belonged to the dead target";
}

TEST_F(UiPointerRoutingTest, WorldTapsGoThroughTheMainCamera) {
  PointerTargetSystem::Instance().UseMainCamera();
  WorldTarget target({2.f, 1.f}, 0.5f);
  Tap({1200, 700});  // no camera yet: no world to tap
  EXPECT_EQ(target.downs, 0);
  GameObject* cam = Scene::CreateObject("camera");
  cam->AddComponent<Camera>();  // half-height 5: 108 canvas units per world unit on 16:9
  cam->transform.localPosition = {1.f, 0.f, 0.f};
  for (Vector2 window : {Vector2{1920, 1080}, Vector2{1280, 720}}) {
    SetWindow(int(window.x), int(window.y));
    Tap({960 + 108, 540 + 108});  // one unit right of and one up from the view's centre (1, 0)
    Tap({960 + 108 * 1.6f, 540});  // outside the circle
  }
  EXPECT_EQ(target.clicks, 2);
  EXPECT_EQ(target.downs, 2);
}

TEST_F(UiPointerRoutingTest, EachFingerPressesOnceAndTwoCanPressTwoButtons) {
  Button* left = MakeButton("left", {400, 500});
  Button* right = MakeButton("right", {1400, 500});
  ClickCounter l(left), r(right);
  // The first finger also arrives as the pointer: the button still clicks once.
  Finger(InputEventKind::TouchDown, 7, {400, 500}, true);
  Finger(InputEventKind::TouchDown, 9, {1400, 500}, false);
  Frame();
  EXPECT_TRUE(left->isPressed());
  EXPECT_TRUE(right->isPressed());
  Finger(InputEventKind::TouchUp, 9, {1400, 500}, false);
  Frame();
  EXPECT_EQ(r.clicks, 1);
  EXPECT_TRUE(left->isPressed());
  Finger(InputEventKind::TouchUp, 7, {400, 500}, true);
  Frame();
  EXPECT_EQ(l.clicks, 1);
  EXPECT_FALSE(left->isPressed());
  EXPECT_EQ(UiEventSystem::Instance().hovered(), nullptr) << "a finger does not hover";
}

}  // namespace
