#pragma once
// A scroll view: its content child moves by dragging and by the mouse wheel, vertically and/or
// horizontally, and shows only inside the scroll view's rectangle (children are clipped and
// take no pointers outside it). Past an end the content stretches like a rubber band while
// dragged and springs back when let go (Elastic), or stops dead (Clamped); a flick keeps
// gliding and slows down. Runs on real time, so it works while the game is paused.
//
// The content is a direct child laid out without scale; its anchoredPosition is what moves.
#include "engine/core/Event.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBehaviour.h"
#include "engine/ui/UiPointerHandler.h"

namespace rc {

class ScrollRect : public UiBehaviour, public UiPointerHandler {
  RC_COMPONENT(ScrollRect)

 public:
  enum class MovementType { Unrestricted, Elastic, Clamped };

  Ref<RectTransform> content;
  bool horizontal = false;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  /// Seconds the content takes to spring back from past an end (Elastic).
  float elasticity = 0.1f;
  bool inertia = true;
  /// Fraction of the glide speed kept after one second.
  float decelerationRate = 0.135f;
  /// Canvas units moved per wheel notch.
  float scrollSensitivity = 80.f;
  /// Raised whenever the content moves (its anchored position).
  Event<Vector2> onValueChanged;

  Vector2 velocity() const { return velocity_; }
  void StopMovement() { velocity_ = {}; }
  bool isDragging() const { return dragging_; }

  /// How far the content has to move to be back within bounds, canvas units (zero when it is).
  Vector2 OutOfBounds() const { return CalculateOffset({}); }
  /// 0 with the content's bottom showing, 1 with its top showing (1 when it fits).
  float verticalNormalizedPosition() const;
  void SetVerticalNormalizedPosition(float n);
  /// 0 with the content's left showing, 1 with its right showing (0 when it fits).
  float horizontalNormalizedPosition() const;
  void SetHorizontalNormalizedPosition(float n);

  bool ClipsChildren() const override { return true; }
  bool TakesPointer() const override { return true; }
  bool HandlesDrag() const override { return true; }
  bool HandlesScroll() const override { return true; }
  void OnBeginDrag(const UiPointerEvent& e) override;
  void OnDrag(const UiPointerEvent& e) override;
  void OnEndDrag(const UiPointerEvent&) override { dragging_ = false; }
  void OnScroll(const UiPointerEvent& e) override;
  void LateUpdate() override;
  void OnDisable() override;
  void OnCloned(const CloneMap& map) override { content = map.Remap(content); }

 private:
  Rect ViewRect() const;
  /// The move that would bring the content, shifted by `delta`, back within bounds.
  Vector2 CalculateOffset(Vector2 delta) const;
  void SetContentPosition(Vector2 p);
  /// How far past an end the content shows when dragged `overshoot` beyond it.
  static float RubberBand(float overshoot, float viewSize);

  bool dragging_ = false;
  Vector2 pointerStart_{}, contentStart_{};
  Vector2 velocity_{};
  Vector2 previousPosition_{};
  bool hasPrevious_ = false;
};

}  // namespace rc
