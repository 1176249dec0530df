#pragma once
// What a slot can show: one or more vector shapes in the space of the slot's bone (x along the
// bone). Shapes of all attachments of a skeleton live in one flat array of SkeletonData; an
// attachment names a run of them, so drawing walks plain arrays.
#include <cstdint>
#include <string>

#include "engine/math/Color.h"

namespace rc {

struct AttachmentShape {
  enum class Kind : uint8_t { Line, Circle, Ring, Polygon, Polyline };
  Kind kind = Kind::Line;
  bool roundCaps = true;  ///< lines: round (joints read as round) or square-cut ends
  bool closed = false;    ///< polylines: joins the last point to the first
  float width = 0.f;      ///< lines, polylines, rings: stroke width in bone units
  float radius = 0.f;     ///< circles and rings
  uint32_t firstPoint = 0, pointCount = 0;  ///< into SkeletonData::shapePoints
  Color color = Color::White();             ///< multiplied with the slot's colour
};

struct Attachment {
  std::string name;
  uint32_t firstShape = 0, shapeCount = 0;  ///< into SkeletonData::shapes
};

}  // namespace rc
