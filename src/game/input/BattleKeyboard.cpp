#include "game/input/BattleKeyboard.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "game/input/InputController.h"

namespace {
// True when `o` is `root` or lies below it.
bool Within(const rc::GameObject* o, const rc::GameObject* root) {
  for (; o; o = o->parent())
    if (o == root) return true;
  return false;
}
}  // namespace

bool BattleKeyboard::IsCovered(const rc::Button& button) {
  const rc::RectTransform* rt = button.GetComponent<rc::RectTransform>();
  if (!rt) return false;
  const rc::Vector2 at = rc::CanvasScaler::CanvasToWindow(rt->GetWorldRect().Center(), rc::Input::screenSize());
  const rc::Canvas::Hit hit = rc::Canvas::Raycast(at);
  return hit && !Within(hit.object, &button.gameObject());
}

bool BattleKeyboard::IsFieldCovered() {
  return bool(rc::Canvas::Raycast(rc::Input::screenSize() * 0.5f));
}

void BattleKeyboard::Update() {
  for (const Binding& b : bindings)
    if (rc::Input::GetKeyDown(b.key))
      if (rc::Button* button = b.button.Get(); button && !IsCovered(*button)) button->Click();
  InputController* pan = panner.Get();
  if (!pan || IsFieldCovered()) return;
  const float dir = (rc::Input::GetKey("Right") ? 1.f : 0.f) - (rc::Input::GetKey("Left") ? 1.f : 0.f);
  if (dir != 0.f) pan->Pan(dir * panSpeed * rc::Time::unscaledDeltaTime());
}
