/*
 * Builds single widgets, draws them into a DrawList and checks the commands, so looks are tested
 * as rectangles, colours and text without a window. Input tests go through the fixture instead: a
 * tap is queued in canvas units, Frame delivers it, and the widget's state or its listeners are
 * checked. Draw steps no frame and shows the state as it is at that moment. Nth then picks a
 * command by kind and position, so the tests depend on the order in which a widget emits its
 * shapes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "engine/render/TextMetrics.h"
#include "engine/ui/CanvasGroup.h"

using namespace rc;
using rc::test::UiFixture;

namespace {

class UiWidgetTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    canvas = UiBuilder::CreateCanvas("ui");
  }
  static DrawList Draw(Vector2 window = {1920, 1080}) {
    DrawList list;
    Canvas::DrawAll(list, window);
    return list;
  }
  // The n-th command of a kind, or nullptr.
  static const DrawCommand* Nth(const DrawList& list, DrawKind kind, int n = 0) {
    // `n` counts down only on commands of the right kind, because && skips the decrement for the
    // others. With n = 2 two matches are passed over and the third is returned. The pointer is
    // good only while the list lives.
    for (const DrawCommand& c : list.commands())
      if (c.kind == kind && n-- == 0) return &c;
    return nullptr;
  }
  Canvas* canvas = nullptr;
};

TEST_F(UiWidgetTest, AHeldButtonSinksWithItsLabelWhileItsLipStays) {
  for (Vector2 window : {Vector2{1920, 1080}, Vector2{1280, 720}}) {
    SCOPED_TRACE(window.x);
    // Clears the canvas of the previous window size, which leaves `canvas` dangling until it is
    // made again below.
    Scene::ResetForTests();
    SetWindow(int(window.x), int(window.y));
    canvas = UiBuilder::CreateCanvas("ui");
    Button* b = UiBuilder::CreateButton("play", &canvas->gameObject(), "PLAY");
    // The press depth is in canvas units but the commands are in window pixels, so the factor is
    // read anew for each window size. Down and Up need no such care, since they take canvas units.
    const float sink = UiTheme::PressDepth * Canvas::scaleFactor();

    DrawList up = Draw(window);
    Down({960, 540});
    Frame();
    DrawList held = Draw(window);
    ASSERT_TRUE(b->isPressed());
    // Chunky face: rim, lip, face, shine are the round rects in that order.
    const DrawCommand *lipUp = Nth(up, DrawKind::RoundRect, 1), *lipHeld = Nth(held, DrawKind::RoundRect, 1);
    const DrawCommand *faceUp = Nth(up, DrawKind::RoundRect, 2), *faceHeld = Nth(held, DrawKind::RoundRect, 2);
    const DrawCommand *textUp = Nth(up, DrawKind::Text), *textHeld = Nth(held, DrawKind::Text);
    ASSERT_TRUE(lipUp && lipHeld && faceUp && faceHeld && textUp && textHeld);
    EXPECT_NEAR(faceHeld->rect.y - faceUp->rect.y, sink, 1e-3f) << "window y grows down";
    EXPECT_NEAR(held.PointsOf(*textHeld)[0].y - up.PointsOf(*textUp)[0].y, sink, 1e-3f) << "the label sinks too";
    EXPECT_EQ(lipHeld->rect.y, lipUp->rect.y);
    // Compares the held face with the lip of the unpressed button: at rest the lip shows below the
    // face by just the distance the face travels.
    EXPECT_NEAR(faceHeld->rect.y, lipUp->rect.y, 1e-3f) << "the face comes to rest on its lip";
    Up({960, 540});
    Frame();
    EXPECT_FALSE(b->isPressed());
    DrawList after = Draw(window);
    EXPECT_EQ(Nth(after, DrawKind::RoundRect, 2)->rect.y, faceUp->rect.y);
  }
}

TEST_F(UiWidgetTest, ADisabledButtonLooksGreyed) {
  Button* b = UiBuilder::CreateButton("buy", &canvas->gameObject(), "BUY", UiTheme::Green);
  // The temporary list lives until the end of this statement, and the colour is copied out before
  // then. Keeping the pointer from Nth instead would leave it dangling.
  Color face = Nth(Draw(), DrawKind::RoundRect, 2)->color;
  b->interactable = false;
  Color grey = Nth(Draw(), DrawKind::RoundRect, 2)->color;
  // The summed channel differences serve as a measure of how colourful a shade is: pure grey gives
  // 0, pure green gives 1 + 1 = 2. Greyed has to mean less than before, not exactly 0.
  EXPECT_LT(std::fabs(grey.r - grey.g) + std::fabs(grey.g - grey.b), std::fabs(face.r - face.g) + std::fabs(face.g - face.b));
  // A non-interactable group greys and disables every control below it.
  b->interactable = true;
  canvas->gameObject().AddComponent<CanvasGroup>()->interactable = false;
  // The button's own flag is on again, so only the group can be the cause. The same grey is
  // expected whichever of the two disables it.
  EXPECT_FALSE(b->IsInteractable());
  EXPECT_EQ(Nth(Draw(), DrawKind::RoundRect, 2)->color, grey);
}

TEST_F(UiWidgetTest, ToggleFlipsOnClickAndShowsItsCheckMark) {
  Toggle* t = UiBuilder::CreateToggle("music", &canvas->gameObject(), "Music", true);
  std::vector<bool> seen;
  // Declared after `seen`, so it is destroyed first and the listener cannot outlive the vector it
  // writes to.
  Subscription sub = t->onValueChanged.Subscribe([&](bool v) { seen.push_back(v); });
  Vector2 box = t->gameObject().Find("Box")->GetComponent<RectTransform>()->GetWorldRect().Center();
  Tap(box);
  EXPECT_FALSE(t->isOn());
  EXPECT_FALSE(t->graphic->enabled());
  Tap({box.x + 150, box.y});  // the label's part of the row toggles too
  EXPECT_TRUE(t->isOn());
  EXPECT_TRUE(t->graphic->enabled());
  t->SetIsOnWithoutNotify(false);  // restoring a saved setting says nothing
  // Also proves that the silent call above took effect: had the toggle still been on, this would
  // be a real change and add a third entry to `seen`.
  t->SetIsOn(false);               // nor does setting what it already is
  EXPECT_EQ(seen, (std::vector<bool>{false, true}));
}

TEST_F(UiWidgetTest, AnInstantiatedPanelIsIndependentOfItsTemplate) {
  GameObject* tpl = Scene::CreateTemplate("Popup");
  tpl->AddComponent<RectTransform>();
  Button* tplButton = UiBuilder::CreateButton("ok", tpl, "OK");
  Toggle* tplToggle = UiBuilder::CreateToggle("sound", tpl, "Sound", true);
  // Moves the toggle away from the button, so that the tap at the centre of the canvas can only
  // reach "ok".
  tplToggle->GetComponent<RectTransform>()->anchoredPosition = {0, -200};
  int templateClicks = 0;
  // Subscribed before the template is cloned, so a clone that copied listeners would be caught.
  Subscription sub = tplButton->onClick.Subscribe([&] { ++templateClicks; });

  GameObject* popup = Scene::Instantiate(tpl, {}, &canvas->gameObject());
  Button* button = popup->Find("ok")->GetComponent<Button>();
  Toggle* toggle = popup->Find("sound")->GetComponent<Toggle>();
  int clicks = 0;
  Subscription mine = button->onClick.Subscribe([&] { ++clicks; });
  Tap({960, 540});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(templateClicks, 0) << "a clone does not call the template's listeners";

  Tap(toggle->gameObject().Find("Box")->GetComponent<RectTransform>()->GetWorldRect().Center());
  EXPECT_FALSE(toggle->isOn());
  EXPECT_FALSE(toggle->graphic->enabled());
  // A reference between two objects of the template has to point to the matching object in the
  // clone. Otherwise a tap on the clone would show or hide the template's mark.
  EXPECT_EQ(&toggle->graphic->gameObject(), popup->Find("sound/Box/Checkmark")) << "its check mark is its own";
  EXPECT_TRUE(tplToggle->isOn());
}

TEST_F(UiWidgetTest, ACanvasGroupFadesItsWholeSubtree) {
  Image* panel = UiBuilder::CreatePanel("panel", &canvas->gameObject(), Color(1, 1, 1, 1));
  UiBuilder::CreateText("title", &panel->gameObject(), "Victory");
  panel->gameObject().AddComponent<CanvasGroup>()->alpha = 0.5f;
  DrawList list = Draw();
  for (const DrawCommand& c : list.commands())
    if (c.kind == DrawKind::RoundRect || c.kind == DrawKind::Text) {
      // An upper bound, because a shape whose own colour is already translucent ends up below one
      // half. The small margin is for rounding.
      EXPECT_LE(c.color.a, 0.5f + 1e-6f);
    }
}

// `lines` holds the expected text with its tags, including those repeated at the start of a line.
struct MarkupCase {
  const char* text;
  std::vector<std::string> lines;
};

TEST_F(UiWidgetTest, TextLinesCarryOpenColoursAcrossBreaks) {
  // Colours still open at a break are opened again on the next line, outermost first, and are not
  // closed on the line they leave. In the nested case "c" starts with both, its </color> ends only
  // the inner one, so "e" starts with red alone and "f" with none. A tag without its ">" and a
  // stray closing tag stay as plain text.
  const MarkupCase cases[] = {
      {"plain", {"plain"}},
      {"one\ntwo", {"one", "two"}},
      {"<color=#F5C518>gold\nstill gold</color> plain", {"<color=#F5C518>gold", "<color=#F5C518>still gold</color> plain"}},
      {"<color=red>a <color=#fff>b\nc</color> d\ne</color>\nf",
       {"<color=red>a <color=#fff>b", "<color=red><color=#fff>c</color> d", "<color=red>e</color>", "f"}},
      {"broken <color=#FF0000 tag\nnext", {"broken <color=#FF0000 tag", "next"}},
      {"stray </color> close\nnext", {"stray </color> close", "next"}},
  };
  for (const MarkupCase& c : cases) {
    Text* t = UiBuilder::CreateText("t", &canvas->gameObject(), c.text);
    EXPECT_EQ(t->Lines(500.f), c.lines) << c.text;
  }
  EXPECT_EQ(Text::StripMarkup("<color=#F5C518>12</color> gold <color=oops"), "12 gold <color=oops");
}

TEST_F(UiWidgetTest, TextWrapsAndShrinksToItsWidthMeasuringWithoutMarkup) {
  // A stand-in for the font: every character is half the size wide.
  std::vector<std::string> measured;
  // Size 20 makes a character 10 wide, so a width of 95 holds nine: "one two" takes 70, but "three
  // four" would take 100 and breaks.
  TextMetrics::SetMeasurer([&](std::string_view t, float size, FontFace) {
    measured.emplace_back(t);
    return Vector2{float(t.size()) * size * 0.5f, size * 1.2f};
  });
  struct Case {
    const char* text;
    bool wrap, fit;
    std::vector<std::string> lines;
    float drawnSize;
  };
  // Fitting only shrinks: "abc" is 30 wide and stays at 20. "character_hit" is 130 wide and is
  // scaled by 95 / 130. The last text is 320 wide and would need about 5.9, but the size stops at
  // 10 and the text overflows.
  const Case cases[] = {
      {"one two three four", true, false, {"one two", "three", "four"}, 20.f},
      {"<color=#F5C518>gold</color> coins and more", true, false, {"<color=#F5C518>gold</color>", "coins and", "more"}, 20.f},
      {"abc", false, true, {"abc"}, 20.f},
      {"character_hit", false, true, {"character_hit"}, 20.f * 95.f / 130.f},
      {"a very long name that cannot fit", false, true, {"a very long name that cannot fit"}, 10.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Text* t = UiBuilder::CreateText("t", &canvas->gameObject(), c.text, 20.f);
    t->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {95, 200});
    t->wrap = c.wrap;
    t->bestFit = c.fit;
    DrawList list = Draw();
    EXPECT_EQ(t->Lines(95.f), c.lines);
    EXPECT_NEAR(t->DrawnSize(), c.drawnSize, 1e-3f);
    EXPECT_NEAR(Nth(list, DrawKind::Text)->size, c.drawnSize, 1e-3f) << "drawn at the fitted size";
    // Nth looks for the first text command, so this label has to be gone before the next case
    // draws.
    Scene::Destroy(&t->gameObject());
    Frame();
  }
  for (const std::string& m : measured) EXPECT_EQ(m.find('<'), std::string::npos) << "mark-up is not measured: " << m;
  // The measurer is shared by all text and writes to a local vector, so it has to be removed
  // before the test returns.
  TextMetrics::SetMeasurer(nullptr);
}

TEST_F(UiWidgetTest, TextSitsWhereItsAlignmentSays) {
  struct Case {
    TextAnchor anchor;
    TextAlign align;
    Vector2 at;  // window pixels of the text box's reference point
  };
  // A 400 x 200 box centred on a 1920 x 1080 window: (760, 440)..(1160, 640) in window pixels;
  // one line of 40 units is 50 tall.
  const Case cases[] = {
      {TextAnchor::UpperLeft, TextAlign::Left, {760, 440}},
      {TextAnchor::MiddleCenter, TextAlign::Center, {960, 515}},
      {TextAnchor::LowerRight, TextAlign::Right, {1160, 590}},
  };
  for (const Case& c : cases) {
    Scene::ResetForTests();
    canvas = UiBuilder::CreateCanvas("ui");
    Text* t = UiBuilder::CreateText("t", &canvas->gameObject(), "Hi", 40.f);
    t->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {400, 200});
    t->alignment = c.anchor;
    DrawList list = Draw();
    const DrawCommand* cmd = Nth(list, DrawKind::Text);
    ASSERT_TRUE(cmd);
    EXPECT_EQ(cmd->align, c.align);
    EXPECT_NEAR(list.PointsOf(*cmd)[0].x, c.at.x, 1e-3f);
    EXPECT_NEAR(list.PointsOf(*cmd)[0].y, c.at.y, 1e-3f);
    EXPECT_FLOAT_EQ(cmd->size, 40.f);
  }
}

}  // namespace
