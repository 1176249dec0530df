/*
 * Turns drags, releases and keyboard steps into moves of the camera target's x. Drag, Pan and
 * Glide each work out a wanted x from TargetX and hand it to ValidatePos, which alone writes the
 * position. Drag and Pan leave their step in m_detaX: its sign picks the edge ValidatePos
 * enforces, its size is the speed Glide starts from.
 */
#include "game/input/InputController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/input/PointerTarget.h"
#include "game/core/MainController.h"
#include "game/core/PlayerPrefController.h"
#include "game/services/TrackingManager.h"

namespace {
// The view's half width in whole world units for this screen (the camera shows 5 units above
// and below its centre).
float HalfView() {
  const int w = rc::Input::screenWidth(), h = rc::Input::screenHeight();
  // Integer division drops the fraction: 1920 by 1080 gives 9600 / 1080 = 8, so the target's range
  // is -2.6667 to 34.6667.
  return h > 0 ? float((5 * w) / h) : 0.f;
}
}  // namespace

float InputController::LeftBound() { return OFFSET_X - (MAX_WIDTH - HalfView()); }
float InputController::RightBound() { return OFFSET_X + (MAX_WIDTH - HalfView()); }

float InputController::TargetX() const {
  rc::GameObject* t = cameraTarget.Get();
  return t ? t->transform.position().x : 0.f;
}

void InputController::ValidatePos(float x) {
  rc::GameObject* t = cameraTarget.Get();
  if (!t || !std::isfinite(x)) return;
  const float left = LeftBound(), right = RightBound();
  // A target already outside may come back in small steps; while m_detaX is 0 both tests can
  // match, so either edge clamps.
  if (x < left && m_detaX >= 0.f) x = left;
  else if (x > right && m_detaX <= 0.f) x = right;
  rc::Vector3 p = t->transform.position();
  t->transform.SetPosition({x, p.y, 0.f});
}

void InputController::Listen(rc::PointerTarget& surface) {
  surface_ += surface.onPointerDown.Subscribe([this](const rc::PointerEventData& e) { Touch(e); });
  surface_ += surface.onDrag.Subscribe([this](const rc::PointerEventData& e) { Drag(e); });
  surface_ += surface.onEndDrag.Subscribe([this](const rc::PointerEventData& e) { EndDrag(e); });
}

void InputController::Touch(const rc::PointerEventData&) {
  if (glide_) StopRoutine(glide_);
  glide_ = 0;
}

void InputController::Drag(const rc::PointerEventData& data) {
  if (!PlayerPrefController::GetFirstDrag()) {
    TrackingManager::PlayerDoStep("first_drag", 0);
    PlayerPrefController::SetFirstDrag();
    MainController::StopSwipeTut();
  }
  ValidatePos(TargetX() - data.delta.x * ratio);
  m_detaX = data.delta.x * ratio * 96.f / rc::Input::dpi();
}

void InputController::EndDrag(const rc::PointerEventData&) {
  if (glide_) StopRoutine(glide_);
  glide_ = 0;
  glide_ = StartRoutine(Glide());
}

void InputController::Pan(float worldDx) {
  if (glide_) StopRoutine(glide_);
  glide_ = 0;
  // Negated to match a drag, where a positive value moves the view left, and set before
  // ValidatePos reads it.
  m_detaX = -worldDx;
  ValidatePos(TargetX() + worldDx);
}

rc::Routine InputController::Glide() {
  // One step a frame, slowing by a fixed amount: the glide's length follows the frame rate.
  float v = std::fabs(m_detaX);
  // With a ratio of 0.5 the speed drops 0.05 a frame, so a last step of 0.2 glides for about four
  // frames.
  const float slowDown = std::max(0.1f * ratio, 1e-5f);  // a zero ratio must still end the glide
  while (v > 0.f) {
    v -= slowDown;
    ValidatePos(TargetX() + (m_detaX > 0.f ? -v : v));
    co_await rc::NextFrame();
  }
  glide_ = 0;
}
