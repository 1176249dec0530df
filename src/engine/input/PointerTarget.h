#pragma once
// A tap target in the world: a hit circle or box around its object that pointers can press,
// click and drag once no interface element has taken them. Positions are world units.
#include "engine/core/Event.h"
#include "engine/core/Scene.h"
#include "engine/input/PointerEventData.h"

namespace rc {

class PointerTarget : public Component {
  RC_COMPONENT(PointerTarget)

 public:
  enum class Shape { Circle, Box };

  Shape shape = Shape::Circle;
  Vector2 offset{};        ///< centre of the hit shape from the object's position, world units
  float radius = 0.5f;     ///< Circle
  Vector2 size{1.f, 1.f};  ///< Box, full width and height
  /// Among overlapping targets the highest priority wins, then the one whose centre is nearest.
  int priority = 0;

  /// All receive the pointer's data in window pixels (PointerEventData) and run during the
  /// input phase. A click is a release over the target that did not become a drag.
  Event<const PointerEventData&> onPointerDown;
  Event<const PointerEventData&> onPointerClick;
  Event<const PointerEventData&> onDrag;
  Event<const PointerEventData&> onEndDrag;

  /// The world-space centre of the hit shape (the object's scale stretches the shape).
  Vector2 Center() const;
  /// Whether `world` lies inside the hit shape.
  bool Contains(Vector2 world) const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace rc
