/*
 * Switches the gallery between its widgets board and a page of panel previews, and shows one panel
 * at full size on request. Start wires the switch button to ShowPanels, whose first show runs Fill
 * to make a card for each panel name. A click on a card goes to Open, which builds the panel on a
 * canvas of its own and keeps that root in open_, so that Close can destroy it. The click handlers
 * capture this and are held in subscriptions_.
 */
#include "game/app/UiGalleryPanels.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/KeyShortcut.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ModalScope.h"
#include "engine/ui/Panels.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiTheme.h"

using namespace rc;

namespace {

constexpr float kPreviewScale = 0.2f;  // a 1920 x 1080 panel as 384 x 216

// Callers use the result unchecked, so pass only components whose object has a RectTransform.
RectTransform* RT(Component* c) { return c->GetComponent<RectTransform>(); }

}  // namespace

void UiGalleryPanels::Start() {
  if (Button* b = switchButton.Get()) subscriptions_ += b->onClick.Subscribe([this] { ShowPanels(!panelsShown()); });
}

bool UiGalleryPanels::panelsShown() const {
  GameObject* p = page.Get();
  return p && p->activeSelf();
}

void UiGalleryPanels::ShowPanels(bool show) {
  if (show && !filled_) Fill();
  if (GameObject* w = widgets.Get()) w->SetActive(!show);
  if (GameObject* p = page.Get()) p->SetActive(show);
  if (Button* b = switchButton.Get())
    if (Text* t = b->GetComponentInChildren<Text>()) t->text = show ? "WIDGETS" : "PANELS";
}

void UiGalleryPanels::Fill() {
  // Set before the checks below, so a second show never adds the cards twice, and an unset list is
  // not tried again.
  filled_ = true;
  ScrollRect* scroll = list.Get();
  if (!scroll || !scroll->content) return;
  GameObject* content = &scroll->content->gameObject();
  LayoutSettings grid;
  grid.kind = LayoutSettings::Kind::Grid;
  // Four columns need 4 x 400 + 3 x 28 + 2 x 20 = 1724 units of width. In a cell the 384 x 216
  // preview starts 8 below the top, which leaves 62 for the name.
  grid.cell = {400.f, 286.f};
  grid.spacing = {28.f, 28.f};
  grid.padding = {20.f, 20.f, 20.f, 20.f};
  grid.columns = 4;
  grid.fit = true;
  content->AddComponent<LayoutGroup>()->settings = grid;

  names_ = Panels::Names();
  for (const std::string& name : names_) {
    Image* card = UiBuilder::CreatePanel(name, content, UiTheme::Slate);
    Button* open = card->gameObject().AddComponent<Button>();
    subscriptions_ += open->onClick.Subscribe([this, name] { Open(name); });

    // The miniature: the panel at a fifth of its size, cut to its frame; it takes no pointers,
    // so a tap anywhere on the card opens it.
    Image* frame = UiBuilder::CreateImage("frame", &card->gameObject(), UiTheme::Hex(0x4A6A86));
    RT(frame)->Place({0.5f, 1.f}, {0.f, -8.f}, {1920.f * kPreviewScale, 1080.f * kPreviewScale}, {0.5f, 1.f});
    frame->raycastTarget = false;
    frame->gameObject().AddComponent<RectMask>();
    RectTransform* holder = UiBuilder::CreateElement("preview", &frame->gameObject());
    // Laid out at full size and then scaled, so the panel keeps its 1920 x 1080 proportions inside
    // the small frame.
    holder->sizeDelta = {1920.f, 1080.f};
    holder->localScale = {kPreviewScale, kPreviewScale};
    holder->gameObject().AddComponent<CanvasGroup>()->blocksRaycasts = false;
    // Caught per card: a panel that fails to load shows its error in its own frame and the loop
    // goes on.
    try {
      Panels::Open(name, &holder->gameObject(), PanelOptions{false, false});
    } catch (const AssetError& e) {
      Text* err = UiBuilder::CreateText("error", &frame->gameObject(), e.what(), 18.f, UiTheme::Red, FontFace::Body,
                                        TextAnchor::UpperLeft);
      err->wrap = true;
      RT(err)->Stretch(8.f, 8.f, 8.f, 8.f);
    }
    Text* label = UiBuilder::CreateText("name", &card->gameObject(), name, UiTheme::SmallSize, UiTheme::TextLight,
                                        FontFace::Display);
    label->outlineWidth = 2.f;
    RT(label)->Place({0.5f, 0.f}, {0.f, 10.f}, {380.f, 44.f}, {0.5f, 0.f});
  }
}

void UiGalleryPanels::Open(const std::string& name) {
  // Keeps at most one panel open, since open_ remembers a single root.
  Close();
  Canvas* layer = UiBuilder::CreateCanvas("Panel " + name, 500);
  GameObject* root = &layer->gameObject();
  root->AddComponent<ModalScope>();  // the gallery's own keys wait while a panel is open
  Image* backdrop = UiBuilder::CreateImage("backdrop", root, UiTheme::Hex(0x4A6A86));
  RT(backdrop)->Stretch();
  try {
    Panels::Open(name, root, PanelOptions{false, false});
  } catch (const AssetError& e) {
    Text* err = UiBuilder::CreateText("error", root, e.what(), UiTheme::BodySize, UiTheme::TextLight, FontFace::Body);
    err->wrap = true;
    RT(err)->Stretch(80.f, 80.f, 80.f, 200.f);
  }
  // Made outside the try block, so the way back also exists when the panel failed to load.
  Button* back = UiBuilder::CreateButton("back", root, "BACK", UiTheme::Slate);
  RT(back)->Place({0.f, 1.f}, {16.f, -16.f}, {200.f, 72.f}, {0.f, 1.f});
  back->gameObject().AddComponent<KeyShortcut>()->keys = {"Escape"};
  subscriptions_ += back->onClick.Subscribe([this] { Close(); });
  open_ = root;
}

void UiGalleryPanels::Close() {
  if (GameObject* o = open_.Get()) Scene::Destroy(o);
  open_ = nullptr;
}
