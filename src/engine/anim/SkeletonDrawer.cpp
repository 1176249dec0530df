/*
 * Walks a rig's slots back to front and turns each visible attachment into draw list calls. Draw
 * settles the slot's attachment, colour and bone matrix, then DrawShape places each shape's points
 * with that matrix and picks the matching primitive. The skin and the pose must belong to the same
 * rig, since both are indexed by its slot and bone numbers.
 */
#include "engine/anim/SkeletonDrawer.h"

#include <span>
#include <vector>

#include "engine/anim/SkeletonData.h"
#include "engine/anim/SkeletonPose.h"
#include "engine/render/DrawList.h"

namespace rc {

namespace {

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Shared by every skeleton: drawing happens on the main thread, one skeleton at a time.
std::vector<Vector2>& Scratch() {
  static std::vector<Vector2> points;
  return points;
}

void DrawShape(const SkeletonData& data, const AttachmentShape& s, const BoneMatrix& m, Color color, DrawList& list) {
  const Vector2* local = data.shapePoints.data() + s.firstPoint;
  // One factor serves widths and radii, so circles stay circles under uneven bone scaling.
  const float scale = m.Scale();
  switch (s.kind) {
    case AttachmentShape::Kind::Line: {
      Vector2 a = m.Apply(local[0]), b = m.Apply(local[1]);
      float w = s.width * scale;
      if (s.roundCaps) {
        list.Line(a, b, w, color);
        return;
      }
      // Square-cut ends: the stroke as a quad.
      Vector2 n = Vector2(b.y - a.y, a.x - b.x).Normalized() * (w * 0.5f);
      // The offset n is half the width across the stroke: from (0,0) to (10,0) with width 2 it is
      // (0,-1), giving corners (0,-1), (10,-1), (10,1) and (0,1).
      Vector2 quad[4] = {a + n, b + n, b - n, a - n};
      list.Polygon(quad, color);
      return;
    }
    case AttachmentShape::Kind::Circle: list.Circle(m.Apply(local[0]), s.radius * scale, color); return;
    case AttachmentShape::Kind::Ring: list.Ring(m.Apply(local[0]), s.radius * scale, s.width * scale, color); return;
    case AttachmentShape::Kind::Polygon:
    case AttachmentShape::Kind::Polyline: {
      std::vector<Vector2>& pts = Scratch();
      if (pts.size() < s.pointCount) pts.resize(s.pointCount);
      for (uint32_t i = 0; i < s.pointCount; ++i) pts[i] = m.Apply(local[i]);
      // The buffer never shrinks and may hold leftovers of a larger shape, so the span is cut to
      // this shape's count.
      std::span<const Vector2> span(pts.data(), s.pointCount);
      if (s.kind == AttachmentShape::Kind::Polygon) list.Polygon(span, color);
      else list.Polyline(span, s.width * scale, color, s.closed);
      return;
    }
  }
}

}  // namespace

void SkeletonDrawer::Draw(const SkeletonData& data, const SkeletonPose& pose, const SkinData& skin, Color tint,
                          DrawList& list) {
  for (size_t slot = 0; slot < data.slots.size(); ++slot) {
    int att = skin.attachments[slot];
    if (att < 0) continue;
    Color slotColor = Multiply(Multiply(skin.colors[slot], pose.slotColors[slot]), tint);
    // A slot faded out by the skin, the animation or the tint emits no shapes.
    if (slotColor.a <= 0.f) continue;
    const BoneMatrix& m = pose.world[size_t(data.slots[slot].bone)];
    const Attachment& a = data.attachments[size_t(att)];
    for (uint32_t i = a.firstShape; i < a.firstShape + a.shapeCount; ++i)
      DrawShape(data, data.shapes[i], m, Multiply(data.shapes[i].color, slotColor), list);
  }
}

}  // namespace rc
