/*
 * Turns a panel definition into live scene objects. Build creates the tree through BuildNode,
 * which calls itself for each child, and then marks the root with a Panel component carrying the
 * names used in lookups and error messages. Within a node, the transform and the parts that stand
 * alone come first, then the children, then the parts that refer to them, and deactivation last.
 */
#include "engine/ui/PanelBuilder.h"

#include <functional>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeyShortcut.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ModalScope.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiTheme.h"

namespace rc {

namespace {

// The named node below `from`, depth first (names a part refers to were checked when read).
GameObject* Named(GameObject& from, const std::string& name) {
  // The first match in depth-first order wins, and `from` itself is not considered.
  for (GameObject* c : from.children()) {
    if (c->name == name) return c;
    if (GameObject* deeper = Named(*c, name)) return deeper;
  }
  return nullptr;
}

void AddImage(GameObject& o, const PanelImageDef& s) {
  Image* img = o.AddComponent<Image>();
  img->shape = s.shape;
  img->style = s.look;
  img->color = s.color;
  img->icon = s.icon;
  // Without a radius in the definition, the look decides between the button's and the panel's
  // default.
  img->cornerRadius = s.radius.value_or(s.look == ImageStyle::Chunky ? UiTheme::ButtonRadius : UiTheme::PanelRadius);
  img->preserveAspect = s.preserveAspect;
  img->outlineWidth = s.outlineWidth;
  if (s.outlineColor) img->outlineColor = *s.outlineColor;
  img->fillAmount = s.fillAmount;
  img->fillMethod = s.fillMethod;
  img->fillOrigin = s.fillOrigin;
  img->fillClockwise = s.fillClockwise;
  img->raycastTarget = s.raycast;
}

void AddText(GameObject& o, const PanelTextDef& s) {
  Text* t = o.AddComponent<Text>();
  t->text = s.value;
  t->face = s.font;
  t->fontSize = s.size;
  t->color = s.color;
  t->outlineWidth = s.outlineWidth;
  if (s.outlineColor) t->outlineColor = *s.outlineColor;
  t->alignment = s.align;
  t->wrap = s.wrap;
  t->bestFit = s.fit;
  t->lineSpacing = s.lineSpacing;
  t->raycastTarget = s.raycast;
}

// A root without a parent always gets a canvas, at order 0 unless the node gives one. Any other
// node gets one only if it asks and options.ownLayer allows it. Optional values that are absent
// leave the component's own default in place.
GameObject* BuildNode(const PanelNode& n, GameObject* parent, const PanelOptions& options, bool isRoot) {
  GameObject* o = Scene::CreateObject(n.name, parent);
  RectTransform* rt = o->AddComponent<RectTransform>();
  rt->anchorMin = n.anchorMin;
  rt->anchorMax = n.anchorMax;
  rt->pivot = n.pivot;
  rt->anchoredPosition = n.pos;
  rt->sizeDelta = n.size;
  rt->localScale = n.scale;

  // A panel with no parent is a layer of its own; a node asking for a canvas starts one.
  if ((isRoot && !parent) || (n.canvasOrder && options.ownLayer))
    o->AddComponent<Canvas>()->sortingOrder = n.canvasOrder.value_or(0);
  if (n.group) {
    auto* g = o->AddComponent<CanvasGroup>();
    g->alpha = n.group->alpha;
    g->interactable = n.group->interactable;
    g->blocksRaycasts = n.group->blocksRaycasts;
  }
  if (n.image) AddImage(*o, *n.image);
  if (n.text) AddText(*o, *n.text);
  if (n.button) {
    auto* b = o->AddComponent<Button>();
    b->interactable = n.button->interactable;
    if (n.button->pressDepth) b->pressDepth = *n.button->pressDepth;
  }
  // Adding the component is enough, since its ignoreLayout flag starts out true.
  if (n.ignoreLayout) o->AddComponent<LayoutElement>();

  for (const PanelNode& c : n.children) BuildNode(c, o, options, false);

  // Parts that point at children, once the children exist.
  if (n.toggle) {
    auto* t = o->AddComponent<Toggle>();
    t->interactable = n.toggle->interactable;
    if (!n.toggle->graphic.empty())
      if (GameObject* g = Named(*o, n.toggle->graphic)) t->graphic = g->GetComponent<Graphic>();
    // Set after the graphic is assigned, and without notifying, so building a panel does not look
    // like a change made by the player.
    t->SetIsOnWithoutNotify(n.toggle->isOn);
  }
  if (n.slider) {
    auto* s = o->AddComponent<Slider>();
    s->minValue = n.slider->min;
    s->maxValue = n.slider->max;
    s->wholeNumbers = n.slider->wholeNumbers;
    s->direction = n.slider->direction;
    if (!n.slider->fill.empty())
      if (GameObject* g = Named(*o, n.slider->fill)) s->fillRect = g->GetComponent<RectTransform>();
    if (!n.slider->handle.empty())
      if (GameObject* g = Named(*o, n.slider->handle)) s->handleRect = g->GetComponent<RectTransform>();
    // The value comes last, when the range, the whole-number rule and the fill and handle parts
    // are already set.
    s->SetValueWithoutNotify(n.slider->value);
  }
  if (n.scroll) {
    auto* s = o->AddComponent<ScrollRect>();
    s->vertical = n.scroll->vertical;
    s->horizontal = n.scroll->horizontal;
    s->movementType = n.scroll->movement;
    s->inertia = n.scroll->inertia;
    // Only direct children are considered, unlike the deep search used for toggles and sliders.
    for (GameObject* c : o->children())
      if (c->name == n.scroll->content) s->content = c->GetComponent<RectTransform>();
  }
  // Added after the children, so a layout run on enabling has items to place.
  if (n.layout) o->AddComponent<LayoutGroup>()->settings = *n.layout;
  // Without `live` the panel looks the same but takes no part in key handling: it neither covers
  // others nor answers shortcuts.
  if (options.live) {
    if (n.covers) o->AddComponent<ModalScope>();
    if (!n.keys.empty()) o->AddComponent<KeyShortcut>()->keys = n.keys;
  }
  // Done at the end, when the node's children and components are all in place.
  if (!n.active) o->SetActive(false);
  return o;
}

}  // namespace

Panel& PanelBuilder::Build(const PanelDefinition& def, GameObject* parent, const PanelOptions& options) {
  // The scope lasts until the function returns, so it spans the whole tree and the filling in of
  // the Panel.
  Scene::BuildScope scope;
  GameObject* root = BuildNode(def.root, parent, options, true);
  Panel* panel = root->AddComponent<Panel>();
  panel->panelName = def.name;
  panel->file = def.file;
  return *panel;
}

}  // namespace rc
