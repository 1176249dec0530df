/*
 * Keeps a list of the enabled shortcuts and, through one scene hook installed by the first of
 * them, checks their keys every input phase. DispatchFrame gathers the shortcuts that are due,
 * then Press passes each to the control on its object.
 */
#include "engine/ui/KeyShortcut.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/ModalScope.h"
#include "engine/ui/Toggle.h"

namespace rc {

std::vector<KeyShortcut*>& KeyShortcut::Enabled() {
  static std::vector<KeyShortcut*> enabled;
  return enabled;
}

void KeyShortcut::OnEnable() {
  static bool hooked = false;
  if (!hooked) {
    hooked = true;
    // After the keyboard of this frame has been read (Input hooks the same phase first).
    Input::Install();
    Scene::AddHook(FramePhase::Input, [](float) { DispatchFrame(); });
  }
  Enabled().push_back(this);
}

// The list holds raw pointers, so a shortcut must leave it here.
void KeyShortcut::OnDisable() {
  auto& e = Enabled();
  e.erase(std::remove(e.begin(), e.end(), this), e.end());
}

void KeyShortcut::DispatchFrame() {
  if (!Input::anyKeyDown()) return;
  std::vector<Ref<KeyShortcut>> due;
  for (KeyShortcut* s : Enabled()) {
    bool down = false;
    for (const std::string& k : s->keys) down = down || Input::GetKeyDown(k);
    if (down && ModalScope::KeysReach(s->gameObject())) due.emplace_back(s);
  }
  // One press may destroy the object of a later one, so each reference is resolved again just
  // before use.
  for (const Ref<KeyShortcut>& s : due)
    if (KeyShortcut* live = s.Get()) live->Press();
}

void KeyShortcut::Press() {
  if (Button* b = GetComponent<Button>()) {
    b->Click();
  } else if (Toggle* t = GetComponent<Toggle>()) {
    if (t->IsInteractable()) t->SetIsOn(!t->isOn());
  }
}

}  // namespace rc
