/*
 * Copies the target's x and y, keeping the camera's own z.
 */
#include "game/input/BattleCamera.h"

#include "engine/core/Scene.h"

void BattleCamera::LateUpdate() {
  rc::GameObject* t = target.Get();
  if (!t) return;
  rc::Vector3 p = t->transform.position();
  transform().SetPosition({p.x, p.y, transform().position().z});
}
