#pragma once
// Places the shown children of an element in a row (left to right), a column (top to bottom) or
// a grid of equal cells (left to right, then down), with spacing between them and padding inside
// the element. Children keep their own sizes (a grid gives each its cell); hidden children and
// those marked LayoutElement::ignoreLayout take no room, so a row closes up when a button hides.
// Runs when enabled and after every frame's updates, before the interface is drawn.
#include <array>

#include "engine/core/Scene.h"
#include "engine/math/Vector2.h"
#include "engine/ui/UiBehaviour.h"

namespace rc {

struct LayoutSettings {
  enum class Kind { Row, Column, Grid };
  enum class Align { Start, Center, End, Stretch };
  Kind kind = Kind::Row;
  Vector2 spacing{};                         ///< between children (grid: x between columns, y between rows)
  std::array<float, 4> padding{0, 0, 0, 0};  ///< left, bottom, right, top
  Align main = Align::Start;                 ///< where the children sit along the row or column
  Align cross = Align::Center;               ///< and across it (Stretch: they take all of it)
  bool reverse = false;                      ///< last child first
  bool fit = false;                          ///< the element takes the size of what it holds
  Vector2 cell{100.f, 100.f};                ///< grid
  int columns = 0;                           ///< grid: 0 fits as many as the width allows
};

/// Marks a child that a LayoutGroup of its parent leaves where it is.
class LayoutElement : public UiBehaviour {
  RC_COMPONENT(LayoutElement)

 public:
  bool ignoreLayout = true;
};

class LayoutGroup : public UiBehaviour {
  RC_COMPONENT(LayoutGroup)

 public:
  LayoutSettings settings;

  void OnEnable() override { Layout(); }
  void LateUpdate() override { Layout(); }
  /// Places the children now.
  void Layout();
};

}  // namespace rc
