#pragma once
// Draws a sweep's figures as a stand-alone SVG picture: the win rate per level on top, the
// median and longest battle per level below, each with axes, ticks and labels.
#include <string>
#include <vector>

#include "game/sim/SweepReport.h"

class SweepChart {
 public:
  /// The whole SVG document (UTF-8 text). `title` is printed above the charts. An empty sweep
  /// gives empty charts with their axes.
  static std::string Render(const std::vector<SweepReport::Row>& rows, const std::string& title);
  /// A round upper bound for an axis showing values up to `v` (1, 2 or 5 times a power of ten).
  static double NiceCeiling(double v);
};
