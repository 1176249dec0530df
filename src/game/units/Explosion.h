#pragma once
// Area damage of a giant's stomp or a wizard's spell: every enemy its trigger touches takes the
// owner's damage once; survivors that can fall are knocked down and pushed toward +x.
#include "engine/core/Component.h"

class Explosion : public rc::Component {
  RC_COMPONENT(Explosion)

 public:
  float age = 0.f;  ///< seconds since it appeared (the battle view draws the ring)
  void Start() override;
  void Update() override;
  void OnTriggerEnter2D(rc::Collider2D& other) override;
};
