/*
 * Assembles interface elements from a few shared steps. CreateElement makes an object with its
 * RectTransform, CreateImage adds a shape to it, and the toggle, slider and scroll view add child
 * objects before the component that drives them. The toggle and slider get their parts assigned
 * first and their starting value last, since setting it updates those parts. Starting values raise
 * no event.
 */
#include "engine/ui/UiBuilder.h"

namespace rc {

Canvas* UiBuilder::CreateCanvas(const std::string& name, int sortingOrder) {
  GameObject* o = Scene::CreateObject(name);
  o->AddComponent<RectTransform>();
  Canvas* c = o->AddComponent<Canvas>();
  c->sortingOrder = sortingOrder;
  return c;
}

RectTransform* UiBuilder::CreateElement(const std::string& name, GameObject* parent) {
  GameObject* o = Scene::CreateObject(name, parent);
  return o->AddComponent<RectTransform>();
}

Image* UiBuilder::CreateImage(const std::string& name, GameObject* parent, Color color, ImageShape shape) {
  GameObject& o = CreateElement(name, parent)->gameObject();
  Image* img = o.AddComponent<Image>();
  img->color = color;
  img->shape = shape;
  return img;
}

Image* UiBuilder::CreatePanel(const std::string& name, GameObject* parent, Color face) {
  Image* img = CreateImage(name, parent, face, ImageShape::RoundedRect);
  img->style = ImageStyle::Panel;
  img->cornerRadius = UiTheme::PanelRadius;
  return img;
}

Image* UiBuilder::CreateIcon(const std::string& name, GameObject* parent, const std::string& icon, Color tint) {
  Image* img = CreateImage(name, parent, tint, ImageShape::Icon);
  img->icon = icon;
  // Lets a press on an icon reach the control it decorates.
  img->raycastTarget = false;
  return img;
}

Text* UiBuilder::CreateText(const std::string& name, GameObject* parent, const std::string& text, float size,
                            Color color, FontFace face, TextAnchor alignment) {
  RectTransform* rt = CreateElement(name, parent);
  rt->Stretch();
  Text* t = rt->gameObject().AddComponent<Text>();
  t->text = text;
  t->fontSize = size;
  t->color = color;
  t->face = face;
  t->alignment = alignment;
  return t;
}

Button* UiBuilder::CreateButton(const std::string& name, GameObject* parent, const std::string& label, Color face) {
  Image* img = CreateImage(name, parent, face, ImageShape::RoundedRect);
  img->style = ImageStyle::Chunky;
  img->cornerRadius = UiTheme::ButtonRadius;
  GameObject& o = img->gameObject();
  o.GetComponent<RectTransform>()->sizeDelta = {280.f, 96.f};
  Button* b = o.AddComponent<Button>();
  if (!label.empty()) {
    Text* t = CreateText("Label", &o, label, UiTheme::HeadingSize * 0.8f, UiTheme::TextLight, FontFace::Display);
    t->outlineWidth = UiTheme::TextOutline;
  }
  return b;
}

Toggle* UiBuilder::CreateToggle(const std::string& name, GameObject* parent, const std::string& label, bool isOn) {
  RectTransform* root = CreateElement(name, parent);
  root->sizeDelta = {360.f, 64.f};
  GameObject& o = root->gameObject();
  Image* box = CreateImage("Box", &o, UiTheme::Parchment, ImageShape::RoundedRect);
  box->style = ImageStyle::Chunky;
  box->cornerRadius = 12.f;
  box->GetComponent<RectTransform>()->Place({0.f, 0.5f}, {0.f, 0.f}, {56.f, 56.f});
  Image* check = CreateIcon("Checkmark", &box->gameObject(), "check-mark", UiTheme::Green);
  // Six units off each side leave a 44 x 44 mark in the 56 x 56 box.
  check->GetComponent<RectTransform>()->Stretch(6.f, 6.f, 6.f, 6.f);
  Text* t = CreateText("Label", &o, label, UiTheme::BodySize, UiTheme::TextDark, FontFace::Body, TextAnchor::MiddleLeft);
  // 76 is the 56 wide box plus a gap of 20.
  t->GetComponent<RectTransform>()->Stretch(76.f, 0.f, 0.f, 0.f);
  Toggle* toggle = o.AddComponent<Toggle>();
  toggle->graphic = check;
  // Needs the graphic assigned, because this call shows or hides it; a false isOn starts with the
  // mark hidden.
  toggle->SetIsOnWithoutNotify(isOn);
  return toggle;
}

Slider* UiBuilder::CreateSlider(const std::string& name, GameObject* parent, float minValue, float maxValue, float value) {
  RectTransform* root = CreateElement(name, parent);
  root->sizeDelta = {420.f, 56.f};
  GameObject& o = root->gameObject();
  Image* track = CreateImage("Track", &o, UiTheme::Slate, ImageShape::RoundedRect);
  track->cornerRadius = 12.f;
  track->outlineWidth = 3.f;
  // Insets of 16 leave a bar 24 high in the 56 high slider, so a corner radius of 12 rounds its
  // ends fully.
  track->GetComponent<RectTransform>()->Stretch(0.f, 16.f, 0.f, 16.f);
  // Has the same insets as the track, so fill anchors from 0 to 1 span exactly the track.
  RectTransform* fillArea = CreateElement("Fill Area", &o);
  fillArea->Stretch(0.f, 16.f, 0.f, 16.f);
  Image* fill = CreateImage("Fill", &fillArea->gameObject(), UiTheme::Green, ImageShape::RoundedRect);
  fill->cornerRadius = 12.f;
  fill->raycastTarget = false;
  fill->GetComponent<RectTransform>()->Stretch();
  RectTransform* handleArea = CreateElement("Handle Area", &o);
  handleArea->Stretch();
  Image* handle = CreateImage("Handle", &handleArea->gameObject(), UiTheme::Gold, ImageShape::Circle);
  handle->style = ImageStyle::Chunky;
  RectTransform* hr = handle->GetComponent<RectTransform>();
  // The slider moves both x anchors together; the y anchors span the area, so the height is 56 - 4
  // = 52 and the handle is a circle 52 across.
  hr->anchorMin = {0.f, 0.f};
  hr->anchorMax = {0.f, 1.f};
  hr->sizeDelta = {52.f, -4.f};
  Slider* s = o.AddComponent<Slider>();
  // The range goes in before the value, which gets clamped: with the default range of 0 to 1, a
  // value of 50 would become 1.
  s->minValue = minValue;
  s->maxValue = maxValue;
  s->fillRect = fill->GetComponent<RectTransform>();
  s->handleRect = hr;
  s->SetValueWithoutNotify(value);
  return s;
}

ScrollRect* UiBuilder::CreateScrollView(const std::string& name, GameObject* parent, bool vertical, bool horizontal) {
  Image* bg = CreateImage(name, parent, UiTheme::Slate.WithAlpha(0.35f), ImageShape::RoundedRect);
  bg->cornerRadius = 12.f;
  bg->GetComponent<RectTransform>()->sizeDelta = {600.f, 400.f};
  GameObject& o = bg->gameObject();
  RectTransform* content = CreateElement("Content", &o);
  // Anchors and pivot share the top-left corner, so a position of zero lines the corners up and a
  // larger sizeDelta grows the content right and down.
  content->anchorMin = content->anchorMax = {0.f, 1.f};
  content->pivot = {0.f, 1.f};
  content->anchoredPosition = {};
  // Equal to the view's size above, so the content just fits until a caller resizes it.
  content->sizeDelta = {600.f, 400.f};
  ScrollRect* s = o.AddComponent<ScrollRect>();
  s->content = content;
  s->vertical = vertical;
  s->horizontal = horizontal;
  return s;
}

}  // namespace rc
