#pragma once
// Pans the battle view: finger or mouse drags across the field move the camera target along x,
// the view glides on after the finger lifts and stops when the field is touched again, and the
// target never leaves the field for the screen's aspect. Reports the player's first drag ever.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/input/PointerEventData.h"

namespace rc {
class PointerTarget;
}

class InputController : public rc::Component {
  RC_COMPONENT(InputController)

 public:
  /// Half the width of the field and the x of its centre, world units.
  static constexpr float MAX_WIDTH = 26.6667f;
  static constexpr float OFFSET_X = 16.f;

  // ---- scene settings ----------------------------------------------------------------------
  /// What the battle camera follows; only its x is moved.
  rc::Ref<rc::GameObject> cameraTarget;
  /// World units of camera travel per pixel of finger travel.
  float ratio = 0.5f;

  // ---- state -------------------------------------------------------------------------------
  /// The last drag step in world units, normalised to a 96-dpi screen; positive when the finger
  /// moved right (the view then moves left).
  float m_detaX = 0.f;

  /// Pointer callbacks of the field's input surface (window pixels; `delta` since the previous
  /// callback). Run in the input phase.
  void Touch(const rc::PointerEventData& data);
  void Drag(const rc::PointerEventData& data);
  void EndDrag(const rc::PointerEventData& data);
  /// Takes the three callbacks from `surface` (a tap target covering the field) for as long as
  /// this component lives.
  void Listen(rc::PointerTarget& surface);

  /// Moves the camera target to x (world units) unless that goes further out of the field than
  /// it already is: the bound only stops movement outward, judged by the last step's direction.
  void ValidatePos(float x);
  /// Pans by `worldDx` world units (keyboard): a step the bound treats like a drag that way.
  void Pan(float worldDx);
  /// The x range the target is kept in for the current screen, world units.
  static float LeftBound();
  static float RightBound();

  bool IsGliding() const { return glide_ != 0; }

 private:
  rc::Routine Glide();
  float TargetX() const;
  rc::RoutineId glide_ = 0;
  rc::SubscriptionBag surface_;
};
