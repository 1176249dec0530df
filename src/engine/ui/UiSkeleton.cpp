/*
 * Looks up the rig on the same object in Awake and marks it as drawn by the interface; each draw
 * then turns the element's rectangle into a window position and scale.
 */
#include "engine/ui/UiSkeleton.h"

#include "engine/core/GameObject.h"

namespace rc {

void UiSkeleton::Awake() {
  rig_ = GetComponent<SkeletonAnimation>();
  if (SkeletonAnimation* s = rig_.Get()) s->drawnByInterface = true;
}

void UiSkeleton::DrawUi(UiDrawContext& ctx, const Rect& layout, const UiState& state) {
  SkeletonAnimation* s = rig_.Get();
  if (!s || !s->isActiveAndEnabled() || unitsHigh <= 0.f) return;
  const Rect rect{layout.x + state.offset.x, layout.y + state.offset.y, layout.w, layout.h};
  if (!ctx.IsVisible(rect) && !clip) return;
  const Vector2 origin = ctx.ToWindow(Vector2{rect.x + rect.w * pivot.x, rect.y + rect.h * pivot.y});
  // 200 pixels over 2 units gives 100 pixels per unit; the check above keeps the divisor positive.
  const float scale = ctx.Px(rect.h) / unitsHigh;
  Color tint = Shade(color, state);
  if (clip) ctx.PushClip(rect);
  // Window pixels grow downwards: the rig's y axis is flipped.
  s->DrawPlaced(origin.x, origin.y, scale, -scale, tint, ctx.list());
  if (clip) ctx.PopClip();
}

}  // namespace rc
