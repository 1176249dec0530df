#pragma once
// An on/off switch (sound, music, settings): a click flips isOn, shows or hides its check
// graphic and raises onValueChanged with the new value.
#include "engine/core/Event.h"
#include "engine/core/Scene.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace rc {

class Toggle : public Selectable {
  RC_COMPONENT(Toggle)

 public:
  /// Shown while on (usually a check mark child).
  Ref<Graphic> graphic;
  /// Runs in the input phase of the click, or at once from SetIsOn.
  Event<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  /// Sets the value; raises onValueChanged only when it changes.
  void SetIsOn(bool value);
  /// Sets the value without raising onValueChanged (restoring saved settings).
  void SetIsOnWithoutNotify(bool value);

  void Awake() override { UpdateGraphic(); }
  void OnPointerClick(const UiPointerEvent&) override;
  void OnCloned(const CloneMap& map) override { graphic = map.Remap(graphic); }

 private:
  void UpdateGraphic();
  bool isOn_ = true;
};

}  // namespace rc
