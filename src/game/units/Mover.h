#pragma once
// One walking step of a unit (or zombie) toward a point, facing where it walks.
#include "engine/core/Component.h"
#include "engine/math/Vector2.h"

class Mover : public rc::Component {
  RC_COMPONENT(Mover)

 public:
  /// Faces the walking direction and moves straight toward `destination` by at most
  /// `speed` x frame time (world units per second), stopping exactly on it.
  void MoveTo(rc::Vector3 destination, float speed);
};
