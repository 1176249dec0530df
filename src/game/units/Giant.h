#pragma once
// The giant's class part (also a Giant King's): two club smashes whose stomp creates an explosion
// at the club head that hurts every enemy it touches.
#include "engine/core/Ref.h"
#include "game/units/ClassPart.h"

class Giant : public ClassPart {
  RC_COMPONENT(Giant)

 public:
  rc::Ref<rc::GameObject> explosionTemplate;
  float explosionLifetime = 0.5f;

  void Attack() override;
  void Stomp() override { Explode(); }
  /// Creates the explosion at the club head, as a child of the giant, for half a second.
  void Explode();
};
