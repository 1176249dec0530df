#pragma once
// A unit's sensing area: while the unit has no target it takes the first enemy the physics step
// reports inside it (never a tower, a pickaxe, an untagged object or anything behind the enemy's
// border), and drops the target when it leaves.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class CharacterController2D;
class Border;

class ObservationArea : public rc::Component {
  RC_COMPONENT(ObservationArea)

 public:
  void Awake() override;
  void Start() override;
  void OnTriggerStay2D(rc::Collider2D& other) override;
  void OnTriggerExit2D(rc::Collider2D& other) override;

 private:
  bool Ignored(const rc::GameObject& other) const;
  CharacterController2D* characterController = nullptr;  // an ancestor: outlives us
  rc::Ref<Border> otherBorder;
};
