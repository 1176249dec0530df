/*
 * Computes positions for an element's active children and writes them into their RectTransforms.
 * Layout gathers the items, then takes either the grid path or a shared row and column path, where
 * "main" is the direction of flow and "cross" the other axis. In both, an element that fits its
 * content is resized first, because the children are then placed from its final size.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ui/RectTransform.h"

namespace rc {

namespace {

using Align = LayoutSettings::Align;

// Space before the content: 200 used in a room of 300 leaves 50 for Center and 100 for End.
// Content larger than the room gives a negative value, so centred items overhang both sides
// equally.
float Lead(Align a, float room, float used) {
  if (a == Align::Center) return (room - used) * 0.5f;
  if (a == Align::End) return room - used;
  return 0.f;
}

// Puts the child's lower-left corner at `corner` of the group's rectangle (local units from its
// lower-left), keeping the child's own pivot.
void PlaceAt(RectTransform& rt, Vector2 corner, Vector2 size) {
  rt.anchorMin = rt.anchorMax = {0.f, 0.f};
  rt.sizeDelta = size;
  rt.anchoredPosition = {corner.x + size.x * rt.pivot.x, corner.y + size.y * rt.pivot.y};
}

}  // namespace

void LayoutGroup::Layout() {
  RectTransform* self = GetComponent<RectTransform>();
  if (!self) return;
  std::vector<RectTransform*> items;
  for (GameObject* child : gameObject().children()) {
    if (!child->activeSelf()) continue;
    if (LayoutElement* e = child->GetComponent<LayoutElement>(); e && e->ignoreLayout) continue;
    if (RectTransform* rt = child->GetComponent<RectTransform>()) items.push_back(rt);
  }
  if (settings.reverse) std::reverse(items.begin(), items.end());
  const LayoutSettings& s = settings;
  const auto [padL, padB, padR, padT] = s.padding;
  // Fitting writes sizeDelta, so it is limited to axes whose two anchors coincide; a stretched
  // axis keeps its size.
  const bool fitX = s.fit && self->anchorMin.x == self->anchorMax.x;
  const bool fitY = s.fit && self->anchorMin.y == self->anchorMax.y;

  if (s.kind == LayoutSettings::Kind::Grid) {
    Vector2 size = self->size();
    int columns = s.columns;
    if (columns <= 0) {
      const float room = size.x - padL - padR;
      // The extra spacing in the numerator stands for the gap the last column does not need. A
      // room of 320 with cells of 100 and a spacing of 10 gives 330 / 110 = 3 columns. At least
      // one column is kept, as the row count divides by it.
      columns = std::max(1, int(std::floor((room + s.spacing.x) / std::max(1.f, s.cell.x + s.spacing.x))));
    }
    const int n = int(items.size());
    // Rounds up: 7 items in 3 columns make 9 / 3 = 3 rows, and no items make 0.
    const int rows = (n + columns - 1) / columns;
    const int usedColumns = std::min(columns, std::max(n, 1));
    const float blockW = float(usedColumns) * s.cell.x + float(std::max(0, usedColumns - 1)) * s.spacing.x;
    const float blockH = float(rows) * s.cell.y + float(std::max(0, rows - 1)) * s.spacing.y;
    if (fitX) self->sizeDelta.x = blockW + padL + padR;
    if (fitY) self->sizeDelta.y = blockH + padB + padT;
    size = self->size();
    // The block is aligned as a whole, so a short last row starts at the first column.
    const float x0 = padL + Lead(s.main, size.x - padL - padR, blockW);
    for (int i = 0; i < n; ++i) {
      const int col = i % columns, row = i / columns;
      const float x = x0 + float(col) * (s.cell.x + s.spacing.x);
      const float top = size.y - padT - float(row) * (s.cell.y + s.spacing.y);
      PlaceAt(*items[size_t(i)], {x, top - s.cell.y}, s.cell);
    }
    return;
  }

  const bool row = s.kind == LayoutSettings::Kind::Row;
  auto mainOf = [row](Vector2 v) { return row ? v.x : v.y; };
  auto crossOf = [row](Vector2 v) { return row ? v.y : v.x; };
  float total = 0.f, thickest = 0.f;
  for (RectTransform* rt : items) {
    total += mainOf(rt->sizeDelta);
    thickest = std::max(thickest, crossOf(rt->sizeDelta));
  }
  // Rows and columns both take their gap from spacing.x. The max keeps the unsigned count from
  // wrapping below zero in an empty group.
  total += s.spacing.x * float(std::max<size_t>(items.size(), 1) - 1);
  const float padMain = row ? padL + padR : padB + padT;
  const float padCross = row ? padB + padT : padL + padR;
  if (row ? fitX : fitY) (row ? self->sizeDelta.x : self->sizeDelta.y) = total + padMain;
  // Stretch is excluded because the children then take their thickness from the element, not the
  // other way round.
  if (s.cross != Align::Stretch && (row ? fitY : fitX)) (row ? self->sizeDelta.y : self->sizeDelta.x) = thickest + padCross;
  const Vector2 size = self->size();
  const float roomMain = mainOf(size) - padMain;
  const float roomCross = crossOf(size) - padCross;
  float at = Lead(s.main, roomMain, total);
  for (RectTransform* rt : items) {
    Vector2 childSize = rt->sizeDelta;
    if (s.cross == Align::Stretch) (row ? childSize.y : childSize.x) = roomCross;
    const float m = mainOf(childSize), c = crossOf(childSize);
    const float across = s.cross == Align::Stretch ? 0.f : Lead(s.cross, roomCross, c);
    Vector2 corner;
    if (row) {
      // Rows run left to right; "start" across a row is its top.
      corner = {padL + at, padB + (roomCross - c) - across};
    } else {
      // Columns run top to bottom; "start" across a column is its left.
      corner = {padL + across, size.y - padT - at - m};
    }
    PlaceAt(*rt, corner, childSize);
    at += m + s.spacing.x;
  }
}

}  // namespace rc
