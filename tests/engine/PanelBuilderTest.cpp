// Panels from files: styles and variables merged into the tree, placement, binding by name that
// fails naming the file and the name, broken files that name the file and the field, layout
// groups, and keys that act only where no covering part hides them.
#include <gtest/gtest.h>

#include <string>

#include "UiTestSupport.h"
#include "engine/input/InputEvent.h"
#include "engine/ui/KeyShortcut.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ModalScope.h"
#include "engine/ui/Panels.h"
#include "support/TempFolder.h"

using namespace rc;
using rc::test::UiFixture;

namespace {

// Small styles for every test: a palette, a base button, one that extends it, and the key hint.
constexpr const char* kStyles = R"({
  "colors": { "gold": "#F5C518", "ink": "#2A1A0E", "green": "#4BA932" },
  "styles": {
    "button": { "size": [200, 80], "button": {}, "image": { "shape": "rounded", "look": "chunky", "color": "green" },
                "text": { "font": "display", "size": 40, "color": "#FFFFFF" } },
    "button-gold": { "extends": "button", "image": { "color": "gold" } },
    "badge": { "vars": { "tint": "ink" }, "size": [60, 60],
               "children": [ { "name": "glyph", "anchor": "stretch", "image": { "icon": "${icon}", "color": "${tint}" } } ] },
    "key-hint": { "anchor": "top-left", "pos": [8, -8], "size": [40, 40], "image": { "shape": "circle", "color": "ink" },
                  "children": [ { "name": "label", "anchor": "stretch", "text": { "value": "${key}", "size": 26 } } ] }
  }
})";

// Gives each test an asset root of its own: a temporary folder holding the small style file, to
// which the test adds panels as JSON text. Loading therefore goes through real files, and errors
// can be checked for the path they name.
class PanelBuilderTest : public UiFixture {
 protected:
  // The style file is written before the root moves, and the cache is dropped after, so nothing
  // read under the earlier root is used here.
  void SetUp() override {
    UiFixture::SetUp();
    previous_ = Assets::Root();
    folder_.Write("ui/styles.json", kStyles);
    Assets::SetRoot(folder_.path());
    Panels::ForgetCache();
  }
  // The root goes back while the temporary folder still exists; the folder is a member and is
  // removed only with the fixture, after this has run.
  void TearDown() override {
    Assets::SetRoot(previous_);
    Panels::ForgetCache();
    UiFixture::TearDown();
  }
  void WritePanel(const std::string& name, const std::string& json) { folder_.Write("ui/" + name + ".json", json); }
  // Writes the file and opens it in one go. A test that opens one panel several times uses
  // WritePanel once and then calls Panels::Open itself.
  Panel& Open(const std::string& name, const std::string& json) {
    WritePanel(name, json);
    return Panels::Open(name);
  }
  /// The problem loading `json` as a panel: "field|message".
  std::string Problem(const std::string& json) {
    // Reads the definition without building a panel, so the problem comes from loading alone.
    WritePanel("broken", json);
    try {
      Panels::Definition("broken");
    } catch (const AssetError& e) {
      EXPECT_EQ(e.file(), (folder_.path() / "ui/broken.json").string());
      return e.field() + "|" + e.what();
    }
    // Has no '|' in it, so a caller that cuts out the field gets the whole phrase, which matches
    // no expected field and fails the test.
    return "no problem";
  }
  // Press and release each get a frame of their own, so a test sees one complete key stroke per
  // call and the key is up again before the next one.
  static void PressKey(const char* key) {
    InputEvent e{};
    e.kind = InputEventKind::KeyDown;
    e.key = key;
    InputQueue::Push(e);
    Frame();
    e.kind = InputEventKind::KeyUp;
    InputQueue::Push(e);
    Frame();
  }

  test::TempFolder folder_;
  std::filesystem::path previous_;
};

// Compares side by side with a tolerance of 0.01, since the rectangles come out of float
// arithmetic on anchors, pivots and sizes.
void ExpectRect(Rect got, Rect want, const std::string& what) {
  EXPECT_NEAR(got.x, want.x, 0.01f) << what;
  EXPECT_NEAR(got.y, want.y, 0.01f) << what;
  EXPECT_NEAR(got.w, want.w, 0.01f) << what;
  EXPECT_NEAR(got.h, want.h, 0.01f) << what;
}

TEST_F(PanelBuilderTest, StylesVariablesAndPlacementMakeTheTree) {
  Panel& p = Open("shop", R"({
    "children": [
      { "name": "buy", "style": "button-gold", "anchor": "bottom-right", "pos": [-20, 20], "text": "BUY" },
      { "name": "bar", "anchor": "top-stretch", "insets": [10, 0, 30, 0], "size": [0, 60],
        "note": "insets on a stretched axis, size on the other",
        "image": "#00000080" },
      { "name": "sword", "style": "badge", "vars": { "icon": "broadsword" }, "active": false },
      { "name": "gem", "style": "badge", "vars": { "icon": "cut-diamond", "tint": "gold/50" } }
    ] })");
  EXPECT_EQ(p.panelName, "shop");
  ASSERT_NE(p.GetComponent<Canvas>(), nullptr) << "a panel opened alone is a layer of its own";

  // The style chain: the base's look and size, the extension's colour, the node's own text.
  Image& face = p.Find<Image>("buy");
  EXPECT_EQ(face.style, ImageStyle::Chunky);
  // The extending style replaces only the colour; the chunky look still comes from the base, so
  // objects are merged field by field and not swapped whole. "gold" is looked up in the palette.
  EXPECT_EQ(face.color, Color::FromHex("#F5C518"));
  EXPECT_EQ(p.Find<Text>("buy").text, "BUY");
  // The node gives its text as a bare string, which sets the value and leaves the style's font in
  // place.
  EXPECT_EQ(p.Find<Text>("buy").face, FontFace::Display);
  // x is 1920 - 20 - 200 = 1700. The offset applies to the element's bottom-right corner; with a
  // centred pivot the same numbers would put the left edge at 1800.
  ExpectRect(p.Find<RectTransform>("buy").GetWorldRect(), {1920 - 20 - 200, 20, 200, 80}, "pivot follows the anchor");

  // The insets leave 10 at the left and 30 at the right of a bar across the top.
  ExpectRect(p.Find<RectTransform>("bar").GetWorldRect(), {10, 1020, 1880, 60}, "insets");
  // An image given as a bare string is its colour, and the last two hex digits are alpha: 80 is
  // 128 of 255.
  EXPECT_EQ(p.Find<Image>("bar").color.a, 128.f / 255.f);

  // Variables reach the style's children; the style's default gives way to the node's own.
  EXPECT_EQ(p.Find<Image>("sword/glyph").icon, "broadsword");
  // sword sets only the icon, so the tint falls back to the badge's default, ink.
  EXPECT_EQ(p.Find<Image>("sword/glyph").color, Color::FromHex("#2A1A0E"));
  EXPECT_EQ(p.Find<Image>("gem/glyph").icon, "cut-diamond");
  // The "/50" after a colour name is its opacity in percent, which makes alpha 0.5.
  EXPECT_NEAR(p.Find<Image>("gem/glyph").color.a, 0.5f, 1e-6f);
  EXPECT_FALSE(p.FindObject("sword").activeSelf());
  EXPECT_FALSE(p.Find<Image>("gem/glyph").raycastTarget) << "icons let pointers through";
}

TEST_F(PanelBuilderTest, FindBindsByNameAndAMissingNameFailsWithTheFileAndTheName) {
  Panel& p = Open("menu", R"({ "children": [
      { "name": "play", "style": "button", "text": "PLAY" },
      { "name": "row", "children": [ { "name": "cost", "text": "10" } ] },
      { "name": "row2", "children": [ { "name": "cost", "text": "20" } ] },
      { "name": "title", "text": "Ridgecrown" } ] })");
  EXPECT_NE(&p.Find<Button>("play"), nullptr);
  EXPECT_EQ(p.Find<Text>("row2/cost").text, "20");
  // TryFind gives null in both cases: the element exists but has no such component, or there is no
  // such element.
  EXPECT_EQ(p.TryFind<Button>("title"), nullptr);
  EXPECT_EQ(p.TryFind<Text>("settings"), nullptr);
  EXPECT_EQ(p.FindAll("cost").size(), 2u);

  // The three ways a lookup fails: the name is absent, a plain name fits more than one element, or
  // a path breaks off below a parent that does exist. An ambiguous name is an error and not the
  // first match, and the message lists the candidates as paths.
  struct Case {
    const char* path;
    const char* problem;
  } cases[] = {
      {"settings", "has no element named 'settings'"},
      {"cost", "'cost' names 2 elements (row/cost, row2/cost); give a path such as 'row/cost'"},
      {"row/price", "no element named 'price' inside 'row'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    try {
      p.FindObject(c.path);
      // Reached only if no exception came; a lookup that wrongly succeeds must not pass unnoticed.
      ADD_FAILURE() << "found";
    } catch (const AssetError& e) {
      EXPECT_EQ(e.file(), p.file);
      // The field of the error is the path as asked for, and its file is that of the panel
      // searched.
      EXPECT_EQ(e.field(), c.path);
      EXPECT_NE(std::string(e.what()).find(c.problem), std::string::npos) << e.what();
    }
  }
  try {
    p.Find<Button>("title");
    ADD_FAILURE() << "a label passed for a button";
  } catch (const AssetError& e) {
    EXPECT_NE(std::string(e.what()).find("has no Button"), std::string::npos) << e.what();
  }

  // A panel built inside another keeps its names to itself.
  WritePanel("inner", R"({ "children": [ { "name": "close", "style": "button" } ] })");
  // Built below the outer panel's own object, so a plain walk down the tree would come across
  // "close"; the search has to stop at the inner panel.
  Panels::Open("inner", &p.gameObject());
  EXPECT_EQ(p.TryFindObject("close"), nullptr);
}

TEST_F(PanelBuilderTest, ABrokenFileNamesTheFieldAndWhatIsWrong) {
  // Each case breaks one thing and gives the exact field path expected plus a piece of the
  // message. Paths join node names with '/' and fields with '.', as in a/glyph and a.image.colr; a
  // node without a name appears by its index, as in children[0].text.size. For a key used twice
  // the second node is blamed, and "A" and "a" count as the same key.
  struct Case {
    const char* what;
    const char* json;
    const char* field;
    const char* says;
  } cases[] = {
      {"misspelt field", R"({"children":[{"name":"a","image":{"colr":"gold"}}]})", "a.image.colr",
       "did you mean 'color'?"},
      {"misspelt node field", R"({"children":[{"name":"a","anchr":"center"}]})", "a.anchr", "did you mean 'anchor'?"},
      {"unknown colour", R"({"children":[{"name":"a","image":{"color":"golden"}}]})", "a.image.color",
       "did you mean 'gold'?"},
      {"unknown style", R"({"children":[{"name":"a","style":"buton"}]})", "a.style", "did you mean 'button'?"},
      {"unknown anchor", R"({"children":[{"name":"a","anchor":"top-centre"}]})", "a.anchor", "is not an anchor"},
      {"wrong type", R"({"children":[{"name":"a","size":"big"}]})", "a.size", "must be [x, y]"},
      {"unset variable", R"({"children":[{"name":"a","style":"badge"}]})", "a/glyph", "${icon}"},
      {"key name", R"({"children":[{"name":"a","style":"button","key":"Enter"}]})", "a.key",
       "did you mean 'Return'?"},
      {"key without a control", R"({"children":[{"name":"a","text":"x","key":"A"}]})", "a.key", "\"button\""},
      {"one key twice", R"({"children":[{"name":"a","style":"button","key":"A"},{"name":"b","style":"button","key":"a"}]})",
       "b.key", "also the key of a"},
      {"placed twice", R"({"layout":{"row":{}},"children":[{"name":"a","pos":[1,2]}]})", "a.pos", "layout of the parent"},
      {"scroll without its content", R"({"children":[{"name":"a","scroll":{"content":"list"}}]})", "a.scroll.content",
       "no child 'list'"},
      {"layout kind", R"({"children":[{"name":"a","layout":{"rows":{}}}]})", "a.layout.rows", "did you mean 'row'?"},
      {"insets on a point", R"({"children":[{"name":"a","insets":4}]})", "a.insets", "stretching anchor"},
      {"unnamed node", R"({"children":[{"text":{"size":-3}}]})", "children[0].text.size", "above 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string got = Problem(c.json);
    // Problem returns "field|message"; everything before the first '|' must equal the field
    // exactly, while the message only has to contain the expected words.
    const std::string field = got.substr(0, got.find('|'));
    EXPECT_EQ(field, c.field) << got;
    EXPECT_NE(got.find(c.says), std::string::npos) << got;
  }
}

TEST_F(PanelBuilderTest, BrokenStylesNameTheStyleFile) {
  // For a circle of styles the message spells out the whole chain back to its start. The bad
  // colour lacks the '#' and has four digits instead of six.
  struct Case {
    const char* what;
    const char* styles;
    const char* field;
    const char* says;
  } cases[] = {
      {"circle", R"({"styles":{"a":{"extends":"b"},"b":{"extends":"a"}}})", "styles.a.extends", "a -> b -> a"},
      {"unknown base", R"({"styles":{"a":{"extends":"bass"},"base":{}}})", "styles.a.extends", "did you mean 'base'?"},
      {"colour", R"({"colors":{"gold":"F5C5"}})", "colors.gold", "#RRGGBB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cache is not dropped between cases, so each call to Styles has to take in the file
    // written just before it.
    folder_.Write("ui/styles.json", c.styles);
    try {
      Panels::Styles();
      ADD_FAILURE() << "read";
    } catch (const AssetError& e) {
      EXPECT_EQ(e.file(), (folder_.path() / "ui/styles.json").string());
      EXPECT_EQ(e.field(), c.field);
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
    }
  }
}

TEST_F(PanelBuilderTest, AChangedFileIsReadAgain) {
  WritePanel("note", R"({ "children": [ { "name": "t", "text": "one" } ] })");
  EXPECT_EQ(Panels::Definition("note").root.children[0].text->value, "one");
  WritePanel("note", R"({ "children": [ { "name": "t", "text": "two" } ] })");
  // Both writes can fall within one tick of the file clock, and "one" and "two" have the same
  // length, so neither time nor size need differ. Moving the time on by 2 s makes the change
  // certain to show.
  std::filesystem::last_write_time(folder_ / "ui/note.json",
                                   std::filesystem::last_write_time(folder_ / "ui/note.json") + std::chrono::seconds(2));
  EXPECT_EQ(Panels::Definition("note").root.children[0].text->value, "two");
  EXPECT_EQ(Panels::Names(), std::vector<std::string>{"note"}) << "styles.json is not a panel";
}

TEST_F(PanelBuilderTest, LayoutGroupsPlaceTheShownChildren) {
  Panel& p = Open("rows", R"({ "children": [
      { "name": "row", "anchor": "bottom-left", "size": [600, 100],
        "layout": { "row": { "spacing": 10, "padding": [20, 0, 0, 0], "cross": "start" } },
        "children": [ { "name": "a", "size": [100, 50] }, { "name": "b", "size": [100, 80], "active": false },
                      { "name": "c", "size": [50, 50] },
                      { "name": "free", "ignoreLayout": true, "anchor": "top-right", "size": [10, 10] } ] },
      { "name": "column", "anchor": "top-left", "size": [200, 500],
        "layout": { "column": { "spacing": 20, "padding": 10, "cross": "stretch", "align": "center" } },
        "children": [ { "name": "x", "size": [0, 60] }, { "name": "y", "size": [0, 60] } ] },
      { "name": "grid", "anchor": "center", "size": [0, 0],
        "layout": { "grid": { "cell": [40, 30], "spacing": [5, 6], "columns": 2, "fit": true, "padding": 2 } },
        "children": [ { "name": "g0" }, { "name": "g1" }, { "name": "g2" } ] } ] })");
  // Rectangles are read only after a frame, which gives the layout groups their chance to place
  // the children.
  Frame();
  // The hidden child takes no room; the row's top is where "start" puts them across it.
  ExpectRect(p.Find<RectTransform>("a").GetWorldRect(), {20, 50, 100, 50}, "a");
  // 20 + 100 + 10 = 130: only one gap is counted, as the hidden b takes neither width nor spacing.
  ExpectRect(p.Find<RectTransform>("c").GetWorldRect(), {130, 50, 50, 50}, "c after a, b hidden");
  // Placed by its own anchor in the row's top-right corner: 600 - 10 and 100 - 10.
  ExpectRect(p.Find<RectTransform>("free").GetWorldRect(), {590, 90, 10, 10}, "ignored by the row");
  p.FindObject("b").SetActive(true);
  Frame();
  // With b shown, its 100 and one more gap of 10 move c from 130 to 240.
  ExpectRect(p.Find<RectTransform>("c").GetWorldRect(), {240, 50, 50, 50}, "c after a and b");

  // A column from the top, centred along its height, children stretched across its width.
  ExpectRect(p.Find<RectTransform>("x").GetWorldRect(), {10, 1080 - 500 + 180 + 80, 180, 60}, "x");
  ExpectRect(p.Find<RectTransform>("y").GetWorldRect(), {10, 1080 - 500 + 180, 180, 60}, "y");

  // Two columns of cells, the grid sized to fit them.
  RectTransform& grid = p.Find<RectTransform>("grid");
  // Padding, cells and gaps add up to 89 by 70; the size of 0 by 0 in the file is replaced because
  // of "fit". Three cells in two columns need two rows.
  EXPECT_EQ(grid.sizeDelta, (Vector2{2 + 40 + 5 + 40 + 2, 2 + 30 + 6 + 30 + 2}));
  const Rect g = grid.GetWorldRect();
  // Rows fill from the top and y points up, so the first row is measured down from the grid's
  // upper edge. The second column starts one cell and one gap further on, 40 + 5.
  ExpectRect(p.Find<RectTransform>("g1").GetWorldRect(), {g.x + 2 + 45, g.y + g.h - 2 - 30, 40, 30}, "g1");
  ExpectRect(p.Find<RectTransform>("g2").GetWorldRect(), {g.x + 2, g.y + 2, 40, 30}, "g2 on the second row");
}

TEST_F(PanelBuilderTest, KeysActOnlyInTheTopCoveringPart) {
  Panel& hud = Open("hud", R"({ "children": [ { "name": "buy", "style": "button", "key": "1" },
                                              { "name": "pause", "style": "button", "key": "P" } ] })");
  WritePanel("popup", R"({ "canvas": 30, "covers": true, "children": [
      { "name": "close", "style": "button", "key": "Escape" }, { "name": "ok", "style": "button", "key": "Return" } ] })");
  int bought = 0, paused = 0, closed = 0, closedUpper = 0;
  // Declared after the counters, so it is destroyed before them and no subscription outlives the
  // ints its handlers refer to.
  SubscriptionBag subs;
  subs += hud.Find<Button>("buy").onClick.Subscribe([&] { ++bought; });
  subs += hud.Find<Button>("pause").onClick.Subscribe([&] { ++paused; });
  PressKey("1");
  EXPECT_EQ(bought, 1);

  Panel& lower = Panels::Open("popup");
  subs += lower.Find<Button>("close").onClick.Subscribe([&] {
    ++closed;
    // The handler hides its own panel while the key press is still being handled, which is what
    // makes the check on a second pop-up below worthwhile.
    lower.gameObject().SetActive(false);
  });
  PressKey("1");
  PressKey("P");
  EXPECT_EQ(bought, 1) << "the pop-up covers the battle's keys";
  EXPECT_EQ(paused, 0);

  // A pop-up over the pop-up: Escape closes only the upper one, and only once per press.
  Panel& upper = Panels::Open("popup");
  // A second instance from the same file, with the same canvas number and the same Escape key, so
  // only the order of opening sets the two apart.
  subs += upper.Find<Button>("close").onClick.Subscribe([&] {
    ++closedUpper;
    upper.gameObject().SetActive(false);
  });
  EXPECT_EQ(ModalScope::Top(), upper.GetComponent<ModalScope>());
  PressKey("Escape");
  EXPECT_EQ(closedUpper, 1);
  // Once the upper pop-up is hidden the lower one is on top within the same press; it must still
  // wait for a new press.
  EXPECT_EQ(closed, 0) << "the press that closed the upper pop-up did not reach the lower one";
  PressKey("Escape");
  EXPECT_EQ(closed, 1);
  // Both pop-ups are now inactive though not destroyed; being inactive is enough to stop covering
  // the keys.
  PressKey("1");
  EXPECT_EQ(bought, 2) << "with nothing covering, the battle's keys act again";

  // A button that cannot be used ignores its key as well.
  hud.Find<Button>("buy").interactable = false;
  PressKey("1");
  EXPECT_EQ(bought, 2);
}

TEST_F(PanelBuilderTest, TheKeyIsShownOnItsButtonAndPreviewsTakeNoKeys) {
  Panel& p = Open("keys", R"({ "children": [ { "name": "resume", "style": "button", "key": "escape" },
                                             { "name": "a", "style": "button", "key": "A" },
                                             { "name": "quiet", "style": "button", "key": "Q", "keyHint": false } ] })");
  EXPECT_EQ(p.Find<Text>("resume/key-hint/label").text, "Esc") << "any letter case reads, and shows its short name";
  EXPECT_EQ(p.Find<Text>("a/key-hint/label").text, "A");
  // The hint grows with its label: "Esc" needs a wider plate than the single letter.
  EXPECT_GT(p.Find<RectTransform>("resume/key-hint").sizeDelta.x, p.Find<RectTransform>("a/key-hint").sizeDelta.x);
  EXPECT_EQ(p.TryFindObject("quiet/key-hint"), nullptr);
  // The shortcut stores the key's standard spelling, not the lower-case one from the file.
  EXPECT_EQ(p.Find<KeyShortcut>("resume").keys, std::vector<std::string>{"Escape"});

  // Counted while the first panel is live, so the second copy of the same keys would show up as a
  // higher number.
  const size_t live = KeyShortcut::enabledCount();
  Panels::Open("keys", &p.gameObject(), PanelOptions{false, false});
  EXPECT_EQ(KeyShortcut::enabledCount(), live) << "a preview takes no keys";
}

}  // namespace
