#pragma once
// A value between minValue and maxValue set by dragging along the control: pressing the track
// jumps there, pressing the handle drags it from where it was grabbed. It moves its fill and
// handle rectangles to match (anchors along the main axis) and raises onValueChanged.
#include "engine/core/Event.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace rc {

class Slider : public Selectable {
  RC_COMPONENT(Slider)

 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  Direction direction = Direction::LeftToRight;
  float minValue = 0.f;
  float maxValue = 1.f;
  bool wholeNumbers = false;
  /// Stretched from the start of the track to the value (its main-axis anchors are set).
  Ref<RectTransform> fillRect;
  /// Centred on the value (its main-axis anchors are set).
  Ref<RectTransform> handleRect;
  /// Runs whenever the value changes through SetValue or a drag.
  Event<float> onValueChanged;

  float value() const { return value_; }
  /// Clamps (and rounds with wholeNumbers) and raises onValueChanged when the value changes.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  /// 0 at minValue, 1 at maxValue.
  float normalizedValue() const;
  void SetNormalizedValue(float n);

  /// The value a pointer at `canvasPoint` stands for (the track is the slider's rectangle).
  float ValueAt(Vector2 canvasPoint) const;

  bool HandlesDrag() const override { return true; }
  void OnPointerDown(const UiPointerEvent& e) override;
  void OnBeginDrag(const UiPointerEvent&) override {}
  void OnDrag(const UiPointerEvent& e) override;
  void Awake() override { SetValueWithoutNotify(value_); }
  void OnCloned(const CloneMap& map) override {
    fillRect = map.Remap(fillRect);
    handleRect = map.Remap(handleRect);
  }

 private:
  float Clean(float v) const;
  void UpdateVisuals();
  bool Vertical() const { return direction == Direction::BottomToTop || direction == Direction::TopToBottom; }
  bool Reversed() const { return direction == Direction::RightToLeft || direction == Direction::TopToBottom; }

  float value_ = 0.f;
  Vector2 grabOffset_{};  // where on the handle it was grabbed, canvas units
};

}  // namespace rc
