/*
 * Moves the camera sideways within its limits. Update polls SwipeControl and starts a tween for a
 * swipe, while FollowTarget places the camera at once and stops that polling until Start runs
 * again. Move steps without a tween, at the speed Update last copied.
 */
#include "game/input/CameraMovement.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "game/input/SwipeControl.h"

void CameraMovement::Start() { canControl = true; }

void CameraMovement::Update() {
  if (!canControl) return;
  SwipeControl* sc = swipeControl.Get();
  if (!sc) return;
  speed = sc->speed;
  if (sc->swipeLeft) MoveByTween(true, speed);
  else if (sc->swipeRight) MoveByTween(false, speed);
}

void CameraMovement::MoveByTween(bool direction, float s) {
  s = std::clamp(std::isfinite(s) ? s : 0.f, 0.f, 8.f);
  SwipeControl* sc = swipeControl.Get();
  const float step = std::fabs((sc ? sc->deltaX : 0.f) / 50.f);
  const float x = transform().position().x;
  // std::clamp needs its low bound first, so min and max let the two limits be set in either
  // order.
  const float to = std::clamp(direction ? x + step : x - step, std::min(minXPos, maxXPos), std::max(minXPos, maxXPos));
  rc::Tweens::Kill(&gameObject());
  // Speed 1.6 gives 0.625 s, 2 or more gives 0.5 s; zero skips the division and takes 1 s.
  const float seconds = s > 0.f ? std::clamp(1.f / s, 0.5f, 1.f) : 1.f;
  rc::Tweens::MoveX(transform(), to, seconds).SetEase(easeMode);
}

void CameraMovement::Move(bool direction) {
  rc::Vector3 p = transform().position();
  rc::Vector3 goal{direction ? minXPos : maxXPos, p.y, p.z};
  rc::Vector2 next = rc::Vector2::MoveTowards(p, goal, speed * rc::Time::deltaTime());
  transform().SetPosition({next.x, next.y, p.z});
}

void CameraMovement::FollowTarget(rc::GameObject* target) {
  if (!target) return;
  canControl = false;
  rc::Vector3 p = transform().position();
  p.x = std::clamp(target->transform.position().x, std::min(minXPos, maxXPos), std::max(minXPos, maxXPos));
  transform().SetPosition(p);
}
