#include "game/services/ads/AdSceneBackdrop.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {
rc::Color Faded(rc::Color c, float alpha) { return {c.r, c.g, c.b, c.a * alpha}; }
rc::Color Mix(rc::Color a, rc::Color b, float t) { return rc::Color::Lerp(a, b, t); }
}  // namespace

void AdSceneBackdrop::DrawUi(rc::UiDrawContext& ctx, const rc::Rect& layout, const rc::UiState& state) {
  const rc::Rect r{layout.x + state.offset.x, layout.y + state.offset.y, layout.w, layout.h};
  if (!ctx.IsVisible(r)) return;
  const float a = state.alpha * color.a;
  rc::DrawList& list = ctx.list();
  const rc::Rect w = ctx.ToWindow(r);
  const float radius = ctx.Px(cornerRadius);
  list.Gradient(w, Faded(skyTop, a), Faded(skyBottom, a), radius);

  if (stars) {
    // A fixed scatter, so the sky does not shimmer from frame to frame.
    for (int i = 0; i < 28; ++i) {
      const float fx = std::fmod(0.137f + float(i) * 0.3719f, 1.f), fy = std::fmod(0.61f + float(i) * 0.2113f, 0.42f);
      list.Circle({w.x + w.w * fx, w.y + w.h * (0.06f + fy)}, ctx.Px(i % 3 == 0 ? 3.f : 2.f),
                  rc::Color{1.f, 0.96f, 0.85f, 0.8f * a});
    }
  }

  // Two rows of hills: the far row paler, the near one in the field's colour.
  std::array<rc::Vector2, 34> pts{};
  const float groundY = w.y + w.h * (1.f - groundTop);
  for (int row = 0; row < 2; ++row) {
    const float base = groundY - w.h * (row == 0 ? 0.20f : 0.08f);
    const float amp = w.h * (row == 0 ? 0.07f : 0.05f);
    const float phase = row == 0 ? 0.7f : 2.1f;
    const int n = int(pts.size()) - 2;
    for (int i = 0; i < n; ++i) {
      const float t = float(i) / float(n - 1);
      pts[size_t(i)] = {w.x + w.w * t, base - amp * (0.6f * std::sin(t * 7.f + phase) + 0.4f * std::sin(t * 13.f + phase * 2.f))};
    }
    pts[size_t(n)] = {w.x + w.w, groundY + 1.f};
    pts[size_t(n + 1)] = {w.x, groundY + 1.f};
    const rc::Color c = row == 0 ? Mix(hills, skyBottom, 0.45f) : hills;
    list.Polygon(pts, Faded(c, a));
  }

  // The lane's earth with a lighter strip along its top, rounded like the frame at the bottom.
  const rc::Rect earth{w.x, groundY, w.w, w.y + w.h - groundY};
  list.RoundRect(earth, radius, Faded(ground, a));
  list.RoundRect({w.x, groundY, w.w, std::max(earth.h * 0.28f, 1.f)}, 0.f, Faded(Mix(ground, rc::Color::White(), stars ? 0.07f : 0.22f), a));
  list.RoundRect({w.x, groundY, w.w, ctx.Px(4.f)}, 0.f, Faded(Mix(hills, rc::Color{0, 0, 0, 1}, 0.25f), a));
}
