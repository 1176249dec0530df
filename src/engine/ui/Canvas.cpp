/*
 * Draws the interface layers and finds what lies under a point by walking the same object tree in
 * the same order. Enabled canvases register themselves in a shared list that All sorts from bottom
 * to top; DrawAll goes through it forwards and Raycast backwards. DrawNode and HitNode copy the
 * state at each level, so what a component changes reaches its own subtree and not its siblings.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEventSystem.h"

namespace rc {

namespace {

struct Registry {
  std::vector<Canvas*> canvases;  // kept sorted by (sortingOrder, enabledOrder)
  uint64_t nextOrder = 1;
  UiDrawContext ctx;
};

Registry& R() {
  static Registry r;
  return r;
}

// The interface parts of one object, gathered once per visit.
struct Node {
  static constexpr int kMax = 8;
  UiBehaviour* parts[kMax];
  int count = 0;
  const RectTransform* rect = nullptr;
  bool hasCanvas = false;
  bool clips = false;
  bool takesPointer = false;
};

void Gather(const GameObject* o, Node& n) {
  for (const auto& c : o->components()) {
    if (!c->enabled() || c->IsDestroying()) continue;
    auto* u = dynamic_cast<UiBehaviour*>(c.get());
    if (!u) continue;
    if (u->AsRectTransform()) { n.rect = u->AsRectTransform(); continue; }
    // Set before the limit check, so a canvas is recognised even when it comes ninth.
    if (u->AsCanvas()) n.hasCanvas = true;
    if (n.count == Node::kMax) {
      Log::WarnOnce("ui-parts", "an interface object has more than 8 interface components; the rest are ignored: " + o->name);
      continue;
    }
    n.parts[n.count++] = u;
    n.clips |= u->ClipsChildren();
    n.takesPointer |= u->TakesPointer();
  }
}

void DrawNode(const GameObject* o, const UiFrame& parent, UiState state, UiDrawContext& ctx, bool root) {
  if (!o->activeInHierarchy() || o->IsDestroying()) return;
  Node n;
  Gather(o, n);
  if (n.hasCanvas && !root) return;  // a nested canvas draws as its own layer
  UiFrame frame = (n.rect && !root) ? n.rect->FrameIn(parent) : parent;
  Rect rect = frame.World();
  // Must precede ApplyState, since a pressed button multiplies its sink depth by this scale. Frame
  // scales of (2, -1.5) give 1.5.
  state.scale = std::min(std::fabs(frame.scale.x), std::fabs(frame.scale.y));
  // The gathered parts all change the state before the first one draws, so a CanvasGroup or Button
  // affects an image on the same object whatever their component order.
  for (int i = 0; i < n.count; ++i) n.parts[i]->ApplyState(state);
  for (int i = 0; i < n.count; ++i) n.parts[i]->DrawUi(ctx, rect, state);
  // Pushed after the object's own parts have drawn, so the clip bounds only its children.
  if (n.clips) ctx.PushClip(rect);
  for (const GameObject* child : o->children()) DrawNode(child, frame, state, ctx, false);
  if (n.clips) ctx.PopClip();
}

// Later visits overwrite best, so the last match in draw order wins, which is the one drawn on
// top.
void HitNode(const GameObject* o, const UiFrame& parent, UiState state, Vector2 p, const GameObject*& best, bool root) {
  if (!o->activeInHierarchy() || o->IsDestroying()) return;
  Node n;
  Gather(o, n);
  if (n.hasCanvas && !root) return;
  UiFrame frame = (n.rect && !root) ? n.rect->FrameIn(parent) : parent;
  // The test uses the unshifted rect and ignores state.offset, so a held button does not slip out
  // from under the pointer as it sinks.
  Rect rect = frame.World();
  for (int i = 0; i < n.count; ++i) n.parts[i]->ApplyState(state);
  if (!state.blocksRaycasts) return;  // the whole subtree lets pointers through
  if (n.takesPointer && rect.Contains(p) && (!state.clipped || state.clip.Contains(p))) best = o;
  if (n.clips) {
    state.clip = state.clipped ? Intersect(state.clip, rect) : rect;
    state.clipped = true;
    if (!state.clip.Contains(p)) return;  // nothing below can be hit here
  }
  for (const GameObject* child : o->children()) HitNode(child, frame, state, p, best, false);
}

}  // namespace

void Canvas::OnEnable() {
  UiEventSystem::Instance();  // the interface starts taking pointers and drawing
  Registry& r = R();
  // A fresh number on each enable puts a re-enabled canvas above the others of equal sortingOrder.
  enabledOrder_ = r.nextOrder++;
  if (std::find(r.canvases.begin(), r.canvases.end(), this) == r.canvases.end()) r.canvases.push_back(this);
}

void Canvas::OnDisable() { std::erase(R().canvases, this); }

// Sorts the registry in place and returns it, so enabling or disabling a canvas changes the very
// list a caller may be looping over.
const std::vector<Canvas*>& Canvas::All() {
  auto& list = R().canvases;
  // Orders can change at any time; the list is short and nearly always sorted already, and an
  // insertion sort needs no scratch memory (std::stable_sort would allocate every frame).
  auto before = [](const Canvas* a, const Canvas* b) {
    return a->sortingOrder != b->sortingOrder ? a->sortingOrder < b->sortingOrder : a->enabledOrder_ < b->enabledOrder_;
  };
  for (size_t i = 1; i < list.size(); ++i)
    for (size_t j = i; j > 0 && before(list[j], list[j - 1]); --j) std::swap(list[j], list[j - 1]);
  return list;
}

float Canvas::scaleFactor() { return CanvasScaler::ScaleFor(Input::screenSize()); }
Vector2 Canvas::size() { return CanvasScaler::CanvasSize(Input::screenSize()); }

GameObject* Canvas::RaycastCanvas(Vector2 canvasPoint) const {
  const GameObject* best = nullptr;
  HitNode(&gameObject(), RectTransform::CanvasFrame(), UiState{}, canvasPoint, best, true);
  return const_cast<GameObject*>(best);
}

Canvas::Hit Canvas::Raycast(Vector2 windowPixels) {
  // In a 960 x 540 window the scale is 0.5, so pixel (480, 135) becomes canvas point (960, 810).
  Vector2 p = CanvasScaler::WindowToCanvas(windowPixels, Input::screenSize());
  const auto& all = All();
  for (auto it = all.rbegin(); it != all.rend(); ++it)
    if (GameObject* hit = (*it)->RaycastCanvas(p)) return {hit, *it};
  return {};
}

void Canvas::Draw(UiDrawContext& ctx) const {
  Vector2 size = CanvasScaler::CanvasSize(ctx.window());
  UiFrame frame;
  frame.local = {0.f, 0.f, size.x, size.y};
  DrawNode(&gameObject(), frame, UiState{}, ctx, true);
}

void Canvas::DrawAll(DrawList& list, Vector2 windowSize) {
  UiDrawContext& ctx = R().ctx;
  ctx.Begin(list, windowSize);
  for (const Canvas* c : All()) c->Draw(ctx);
  ctx.End();
}

}  // namespace rc
