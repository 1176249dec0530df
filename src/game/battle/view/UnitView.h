#pragma once
// What the battle view adds to a soldier: its body fades out over the last part of the five
// seconds it lies dead, before it is removed.
#include "engine/core/Component.h"

class CharacterController2D;

class UnitView : public rc::Component {
  RC_COMPONENT(UnitView)

 public:
  /// Seconds after death when the fade starts, and how long it takes.
  static constexpr float kFadeStart = 3.4f, kFadeTime = 1.5f;

  void Start() override;
  void Update() override;

 private:
  CharacterController2D* unit_ = nullptr;  // on this object
  float deadFor_ = -1.f;
};
