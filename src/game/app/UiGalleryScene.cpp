/*
 * Builds a test scene with a 1920 x 1080 board of sample widgets, a second page for panel files
 * that starts hidden, and a stick figure that stands in the world under the interface.
 * RegisterUiGalleryScene passes BuildGallery to the Scene table; BuildGallery makes the camera and
 * canvas, then calls one builder per section. The section builders place their widgets from the
 * panel's top edge, so y offsets there are negative. Moving parts are only wired up here:
 * references are stored in UiGalleryAnimator, UiGalleryRig, UiGallerySounds and UiGalleryPanels,
 * which do the work from their own Start and update methods.
 */
#include "game/app/UiGalleryScene.h"

#include <string>

#include "engine/core/Scene.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiTheme.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/render/Camera.h"
#include "engine/ui/KeyShortcut.h"
#include "game/app/UiGalleryAnimator.h"
#include "game/app/UiGalleryPanels.h"
#include "game/app/UiGalleryRig.h"
#include "game/app/UiGallerySounds.h"

using namespace rc;

namespace {

// Board layout (1920 x 1080, origin bottom-left): three columns of three sections, 600 wide.
constexpr float kColumnX[3] = {30.f, 660.f, 1290.f};
// The columns leave 30 units between them and at both sides: 4 x 30 + 3 x 600 = 1920. Changing the
// width means changing kColumnX too.
constexpr float kColumnW = 600.f;

// pos runs from the anchor point in the parent to the pivot of the element. With both at {0, 1} it
// is the top-left corner, and a lower element has a more negative y. The component's object must
// have a RectTransform, which is used unchecked.
RectTransform* Place(Component* c, Vector2 anchor, Vector2 pos, Vector2 size, Vector2 pivot) {
  RectTransform* rt = c->GetComponent<RectTransform>();
  rt->Place(anchor, pos, size, pivot);
  return rt;
}

// A section: a panel with a heading; returns the panel's object to fill (top-left anchored).
GameObject* Section(GameObject* canvas, int column, float top, float height, const std::string& title, Color face,
                    Color ink) {
  Image* panel = UiBuilder::CreatePanel(title, canvas, face);
  panel->color = face;
  // The anchor is the board's bottom-left but the pivot is the panel's top-left, so top is the
  // height of the upper edge and the panel hangs down from it. In column 0 the sections span 1050
  // to 720, 700 to 330 and 320 to 20.
  Place(panel, {0, 0}, {kColumnX[column], top}, {kColumnW, height}, {0, 1});
  Text* heading = UiBuilder::CreateText("Heading", &panel->gameObject(), title, UiTheme::HeadingSize * 0.8f, ink,
                                        FontFace::Display, TextAnchor::UpperLeft);
  heading->GetComponent<RectTransform>()->Stretch(24.f, 0.f, 24.f, 14.f);
  return &panel->gameObject();
}

// The string serves as both object name and text. The box is 1.3 times the font size high, room
// for one line: size 20 gets 26. The default width of 560 suits a full section; labels in narrower
// panels pass their own.
Text* Label(GameObject* parent, const std::string& s, Vector2 pos, float size, Color color, FontFace face,
            float outline = 0.f, float width = 560.f) {
  Text* t = UiBuilder::CreateText(s, parent, s, size, color, face, TextAnchor::UpperLeft);
  Place(t, {0, 1}, pos, {width, size * 1.3f}, {0, 1});
  t->outlineWidth = outline;
  return t;
}

void BuildPanels(GameObject* canvas) {
  GameObject* s = Section(canvas, 0, 1050.f, 330.f, "Panels", UiTheme::Wood, UiTheme::TextLight);
  Image* inner = UiBuilder::CreatePanel("Parchment", s, UiTheme::Parchment);
  Place(inner, {0, 1}, {24, -70}, {330, 236}, {0, 1});
  Label(&inner->gameObject(), "Upgrade Barracks", {20, -16}, UiTheme::BodySize, UiTheme::TextDark, FontFace::Display, 0, 300);
  Label(&inner->gameObject(), "Swordsmen hit harder.", {20, -64}, UiTheme::SmallSize, UiTheme::TextDark, FontFace::Body, 0, 300);
  Label(&inner->gameObject(), "<color=#4BA932>+15%</color> damage", {20, -104}, UiTheme::SmallSize, UiTheme::TextDark,
        FontFace::Body, 0, 300);
  Image* coin = UiBuilder::CreateIcon("Coin", &inner->gameObject(), "coins", UiTheme::Gold);
  Place(coin, {0, 1}, {20, -156}, {56, 56}, {0, 1});
  // The outline colour is not a parameter of Label, so it is set on the returned text.
  Label(&inner->gameObject(), "1,250", {86, -160}, UiTheme::HeadingSize, UiTheme::Gold, FontFace::Display,
        UiTheme::TextOutline, 200)->outlineColor = UiTheme::GoldOutline;

  Image* slate = UiBuilder::CreatePanel("Slate", s, UiTheme::Slate);
  // The parchment ends at 24 + 330 = 354, so the slate starts 20 further on and ends at 576, 24
  // short of the section's edge.
  Place(slate, {0, 1}, {374, -70}, {202, 236}, {0, 1});
  Label(&slate->gameObject(), "WAVE", {20, -20}, UiTheme::SmallSize, UiTheme::TextLight, FontFace::Display, 0, 170);
  Label(&slate->gameObject(), "12", {20, -56}, UiTheme::TitleSize, UiTheme::TextLight, FontFace::Display,
        UiTheme::TextOutline, 170);
  Label(&slate->gameObject(), "<color=#3FD0FF>+3</color> gems", {20, -150}, UiTheme::SmallSize, UiTheme::TextLight,
        FontFace::Body, 2.f, 170);
}

// The sizes named in these strings are plain text, while the real ones come from UiTheme. A change
// to a theme size needs the matching string changed as well.
void BuildFonts(GameObject* canvas) {
  GameObject* s = Section(canvas, 0, 700.f, 370.f, "Fonts", UiTheme::Parchment, UiTheme::TextDark);
  Label(s, "Display 64", {24, -60}, UiTheme::TitleSize, UiTheme::TextDark, FontFace::Display);
  Label(s, "Display 44 outlined", {24, -140}, UiTheme::HeadingSize, UiTheme::TextLight, FontFace::Display,
        UiTheme::TextOutline);
  Label(s, "Body 32: the quick brown fox", {24, -200}, UiTheme::BodySize, UiTheme::TextDark, FontFace::Body);
  Label(s, "Body 26: readable at 1280 x 720", {24, -248}, UiTheme::SmallSize, UiTheme::TextDark, FontFace::Body);
  Label(s, "Mark-up: <color=#F5C518>gold</color>, <color=#3FD0FF>gems</color>, <color=#E04545>danger</color>",
        {24, -292}, UiTheme::SmallSize, UiTheme::TextDark, FontFace::Body);
}

// Each row of the table becomes a dark track and a coloured fill with the same rectangle. The
// fills go to the animator, which overwrites their fillAmount on every update. Their order sets
// the phase: at clock 0 the first shows 0.30 and the seventh 0.3 + 6 x 0.09 = 0.84.
void BuildFills(GameObject* canvas, UiGalleryAnimator* anim) {
  GameObject* s = Section(canvas, 0, 320.f, 300.f, "Fills", UiTheme::Slate, UiTheme::TextLight);
  struct FillLook {
    const char* name;
    ImageShape shape;
    FillMethod method;
    FillOrigin origin;
    Color color;
    Vector2 pos, size;
  };
  const FillLook looks[] = {
      {"Horizontal", ImageShape::RoundedRect, FillMethod::Horizontal, FillOrigin::Left, UiTheme::Red, {24, -84}, {300, 40}},
      {"Horizontal from the right", ImageShape::RoundedRect, FillMethod::Horizontal, FillOrigin::Right, UiTheme::Gold,
       {24, -142}, {300, 40}},
      {"Chunky bar", ImageShape::RoundedRect, FillMethod::Horizontal, FillOrigin::Left, UiTheme::Diamond, {24, -200},
       {300, 40}},
      {"Vertical", ImageShape::RoundedRect, FillMethod::Vertical, FillOrigin::Bottom, UiTheme::Green, {346, -70}, {50, 200}},
      {"Radial square", ImageShape::Rectangle, FillMethod::Radial360, FillOrigin::Top, UiTheme::Diamond, {420, -70}, {70, 70}},
      {"Radial circle", ImageShape::Circle, FillMethod::Radial360, FillOrigin::Top, UiTheme::Gold, {500, -70}, {76, 76}},
      {"Radial rounded", ImageShape::RoundedRect, FillMethod::Radial360, FillOrigin::Bottom, UiTheme::Green, {420, -160},
       {156, 110}},
  };
  for (const FillLook& f : looks) {
    // A dark track under each fill shows what is missing.
    Image* track = UiBuilder::CreateImage(std::string(f.name) + " track", s, Color(0, 0, 0, 0.35f), f.shape);
    track->cornerRadius = 12.f;
    Place(track, {0, 1}, f.pos, f.size, {0, 1});
    // Created after its track, so that it is drawn over it.
    Image* img = UiBuilder::CreateImage(f.name, s, f.color, f.shape);
    img->cornerRadius = 12.f;
    img->fillMethod = f.method;
    img->fillOrigin = f.origin;
    Place(img, {0, 1}, f.pos, f.size, {0, 1});
    // The name is a char pointer, so it is wrapped in a string to compare the text and not the
    // address. The look depends on this name: renaming the row in the table loses the chunky
    // style.
    if (std::string(f.name) == "Chunky bar") img->style = ImageStyle::Chunky;
    anim->fills.push_back(img);
  }
}

void BuildButtons(GameObject* canvas) {
  GameObject* s = Section(canvas, 1, 1050.f, 420.f, "Buttons", UiTheme::Parchment, UiTheme::TextDark);
  struct ButtonLook {
    const char* label;
    Color face;
    bool enabled;
  };
  const ButtonLook looks[] = {
      {"UPGRADE", UiTheme::Green, true}, {"BUY 250", UiTheme::Gold, true},   {"RETREAT", UiTheme::Red, true},
      {"GEMS", UiTheme::Diamond, true},  {"LOCKED", UiTheme::Green, false}, {"HOLD ME", UiTheme::Slate, true},
  };
  // The bound must match the number of rows in looks.
  for (int i = 0; i < 6; ++i) {
    Button* b = UiBuilder::CreateButton(looks[i].label, s, looks[i].label, looks[i].face);
    b->interactable = looks[i].enabled;
    // Two columns, filled row by row: button 3 is in column 1 of row 1, at x = 24 + 236 = 260 and
    // y = -76 - 108 = -184. The steps leave gaps of 16 across and 24 down.
    Place(b, {0, 1}, {24.f + float(i % 2) * 236.f, -76.f - float(i / 2) * 108.f}, {220, 84}, {0, 1});
  }
  // Round icon buttons.
  const char* icons[] = {"pause-button", "cog", "speaker"};
  for (int i = 0; i < 3; ++i) {
    Image* face = UiBuilder::CreateImage(icons[i], s, UiTheme::Gold, ImageShape::Circle);
    face->style = ImageStyle::Chunky;
    face->gameObject().AddComponent<Button>();
    // Anchored to the top-right corner, with the same 108 step as the text buttons, so the rows
    // line up. The left edge falls at 600 - 24 - 84 = 492, clear of the text buttons, which end at
    // 480.
    Place(face, {1, 1}, {-24.f, -76.f - float(i) * 108.f}, {84, 84}, {1, 1});
    Image* glyph = UiBuilder::CreateIcon("Glyph", &face->gameObject(), icons[i], UiTheme::TextDark);
    glyph->GetComponent<RectTransform>()->Stretch(16, 16, 16, 16);
  }
}

void BuildToggles(GameObject* canvas, UiGalleryAnimator* anim) {
  GameObject* s = Section(canvas, 1, 620.f, 290.f, "Toggles and slider", UiTheme::Parchment, UiTheme::TextDark);
  Place(UiBuilder::CreateToggle("Sound", s, "Sound", true), {0, 1}, {24, -70}, {260, 64}, {0, 1});
  Place(UiBuilder::CreateToggle("Music", s, "Music", false), {0, 1}, {300, -70}, {260, 64}, {0, 1});
  Toggle* locked = UiBuilder::CreateToggle("Locked", s, "Locked", true);
  // Switched on but not interactable, to show the disabled look of a toggle.
  locked->interactable = false;
  Place(locked, {0, 1}, {24, -146}, {260, 64}, {0, 1});
  Slider* slider = UiBuilder::CreateSlider("Volume", s, 0.f, 100.f, 65.f);
  slider->wholeNumbers = true;
  Place(slider, {0, 1}, {40, -220}, {360, 56}, {0, 1});
  Text* value = Label(s, "", {420, -226}, UiTheme::BodySize, UiTheme::TextDark, FontFace::Body, 0, 170);
  // UiGalleryAnimator::Start reads both references: it writes the starting value of 65 into the
  // label, then follows the slider's changes.
  anim->slider = slider;
  anim->sliderLabel = value;
}

void BuildSounds(GameObject* canvas) {
  GameObject* s = Section(canvas, 1, 320.f, 300.f, "Sounds", UiTheme::Slate, UiTheme::TextLight);
  ScrollRect* board = UiBuilder::CreateScrollView("Sound board", s);
  Place(board, {0, 1}, {24, -66}, {552, 212}, {0, 1});
  // A starting size equal to the view. UiGallerySounds::Start keeps the width and sets the height
  // from its number of rows; without sounds this size stays.
  board->content->sizeDelta = {552, 212};
  s->AddComponent<UiGallerySounds>()->board = board;  // fills the board on the first frame
}

void BuildScrollView(GameObject* canvas) {
  GameObject* s = Section(canvas, 2, 1050.f, 520.f, "Scroll view", UiTheme::Wood, UiTheme::TextLight);
  ScrollRect* view = UiBuilder::CreateScrollView("Levels", s);
  Place(view, {0, 1}, {24, -70}, {552, 426}, {0, 1});
  const int rows = 12;
  // Twelve rows of 100 plus 20 make 1220 units in a view 426 high, so there is something to
  // scroll.
  view->content->sizeDelta = {552, 20.f + float(rows) * 100.f};
  for (int i = 0; i < rows; ++i) {
    // Three looks in one list: levels 1 to 4 are green, 5 and 6 are slate but can still be
    // pressed, and from 7 on they are slate and disabled.
    Button* b = UiBuilder::CreateButton("Level " + std::to_string(i + 1), &view->content->gameObject(),
                                        "Level " + std::to_string(i + 1), i < 4 ? UiTheme::Green : UiTheme::Slate);
    b->interactable = i < 6;
    Place(b, {0, 1}, {20, -20.f - float(i) * 100.f}, {400, 84}, {0, 1});
    for (int star = 0; star < 3; ++star) {
      // The number of gold stars falls from three to none over four rows and then starts again:
      // row 1 gives 3 - 1 = 2 gold and one dark.
      Image* st = UiBuilder::CreateIcon("Star", &view->content->gameObject(), "round-star",
                                        star < 3 - i % 4 ? UiTheme::Gold : Color(0, 0, 0, 0.35f));
      // The stars are children of the content, not of the button, and stand to its right: the last
      // ends at 436 + 72 + 34 = 542 of the 552 available.
      Place(st, {0, 1}, {436.f + float(star) * 36.f, -44.f - float(i) * 100.f}, {34, 34}, {0, 1});
    }
  }
}

void BuildIcons(GameObject* canvas) {
  GameObject* s = Section(canvas, 2, 520.f, 190.f, "Icons", UiTheme::Slate, UiTheme::TextLight);
  const char* names[] = {"broadsword", "crossed-swords", "spears",  "pocket-bow", "wizard-staff", "mining", "giant",
                         "shield",     "crown",          "key",     "chest",      "coins",        "cut-diamond", "dragon-head"};
  const Color tints[] = {UiTheme::TextLight, UiTheme::Gold, UiTheme::Diamond, UiTheme::Green};
  // The bound must match the length of names. Seven icons go in a row: icon 9 is in column 2 of
  // row 1, at x = 184 and y = -124, with tint 9 % 4 = 1, gold.
  for (int i = 0; i < 14; ++i) {
    Image* icon = UiBuilder::CreateIcon(names[i], s, names[i], tints[i % 4]);
    Place(icon, {0, 1}, {24.f + float(i % 7) * 80.f, -62.f - float(i / 7) * 62.f}, {56, 56}, {0, 1});
  }
}

void BuildRigSlot(GameObject* canvas) {
  // An outline only: the stick figure is drawn by the world renderer, under the interface.
  Image* frame = UiBuilder::CreateImage("Rig", canvas, Color(0, 0, 0, 0), ImageShape::RoundedRect);
  frame->outlineWidth = 4.f;
  frame->outlineColor = UiTheme::Parchment;
  frame->raycastTarget = false;
  // Fills the free place at the bottom of the third column, from 320 down to 20. UiGalleryRig
  // reads this rectangle on each late update, so moving the frame moves the figure.
  Place(frame, {0, 0}, {kColumnX[2], 320.f}, {kColumnW, 300.f}, {0, 1});
  Label(&frame->gameObject(), "Stick figure", {24, -14}, UiTheme::HeadingSize * 0.8f, UiTheme::TextLight,
        FontFace::Display, UiTheme::TextOutline);
  // Shares the top line with the title by aligning to the right. UiGalleryRig::PlayNext writes the
  // text.
  Text* caption = Label(&frame->gameObject(), "", {24, -24}, UiTheme::SmallSize, UiTheme::TextLight, FontFace::Body,
                        2.f, 552);
  caption->alignment = TextAnchor::UpperRight;
  // The rig lives in the world, drawn under the interface: the frame above is only an outline.
  GameObject* figure = Scene::CreateObject("Stickman");
  auto* skeleton = figure->AddComponent<SkeletonAnimation>();
  skeleton->skeletonName = "stickman";
  auto* stage = Scene::CreateObject("Rig stage")->AddComponent<UiGalleryRig>();
  // Must stay below the skeleton's order, or the backdrop would cover the figure.
  stage->sortingOrder = -10;
  stage->frame = frame->GetComponent<RectTransform>();
  stage->rig = skeleton;
  stage->caption = caption;
}

// The second page: the panel files, filled when first shown; Tab or the corner button switches.
void BuildPanelsPage(GameObject* canvas, GameObject* widgets) {
  // The component sits on the canvas object, outside both pages, so it is not switched off with
  // the page it hides.
  auto* pages = canvas->AddComponent<UiGalleryPanels>();
  RectTransform* page = UiBuilder::CreateElement("Panels page", canvas);
  page->sizeDelta = CanvasScaler::kReference;
  Text* title = UiBuilder::CreateText("title", &page->gameObject(), "Panels  (assets/ui)", UiTheme::HeadingSize,
                                      UiTheme::TextLight, FontFace::Display, TextAnchor::UpperLeft);
  title->outlineWidth = UiTheme::TextOutline;
  Place(title, {0, 1}, {40, -24}, {1200, 64}, {0, 1});
  ScrollRect* list = UiBuilder::CreateScrollView("list", &page->gameObject());
  Place(list, {0, 0}, {40, 30}, {1840, 950}, {0, 0});
  // Starts hidden, so panelsShown is false at first and the button's PANELS label names the other
  // page.
  page->gameObject().SetActive(false);

  // A child of the canvas and not of a page, so it can be used from both.
  Button* flip = UiBuilder::CreateButton("switch", canvas, "PANELS", UiTheme::Slate);
  Place(flip, {1, 1}, {-16, -6}, {230, 60}, {1, 1});
  flip->gameObject().AddComponent<KeyShortcut>()->keys = {"Tab"};
  pages->widgets = widgets;
  pages->page = &page->gameObject();
  pages->list = list;
  pages->switchButton = flip;
}

void BuildGallery() {
  // The camera clears to the gallery's background; the interface draws over the world.
  Scene::CreateObject("Camera")->AddComponent<Camera>()->backgroundColor = UiTheme::Hex(0x24344A);
  Canvas* canvas = UiBuilder::CreateCanvas("Gallery");
  // The 1920 x 1080 board stays centred on windows of other shapes.
  RectTransform* board = UiBuilder::CreateElement("Board", &canvas->gameObject());
  board->sizeDelta = CanvasScaler::kReference;
  GameObject* root = &board->gameObject();
  // Made before the sections because BuildFills and BuildToggles store their widgets in it.
  auto* anim = root->AddComponent<UiGalleryAnimator>();
  BuildPanels(root);
  BuildFonts(root);
  BuildFills(root, anim);
  BuildButtons(root);
  BuildToggles(root, anim);
  BuildSounds(root);
  BuildScrollView(root);
  BuildIcons(root);
  BuildRigSlot(root);
  // Gets the canvas as parent, not the board: the board is the widgets page that gets hidden, and
  // a panels page inside it would vanish too.
  BuildPanelsPage(&canvas->gameObject(), root);
}

}  // namespace

void RegisterUiGalleryScene() { Scene::RegisterScene(100, "ui-gallery", BuildGallery); }
