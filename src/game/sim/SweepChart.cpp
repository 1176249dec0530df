/*
 * Builds the picture as one growing string of SVG elements: Render sizes it, then draws two
 * stacked panels over the same range of levels. A Panel turns levels and values into pixels, and
 * both Axes and Series go through it, so grid lines and data agree. Later elements are painted
 * over earlier ones, which is why a panel's axes are appended before its curves.
 */
#include "game/sim/SweepChart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {
constexpr double kWidth = 960, kLeft = 70, kRight = 30, kPanelHeight = 260, kTop = 60, kGap = 90;

std::string N(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f", v);
  return buf;
}

// A title such as "a<b" would otherwise break the XML. The input is read once and the result is
// never read again, so the & of an inserted entity is not escaped a second time.
std::string Escape(const std::string& s) {
  std::string out;
  for (char c : s) {
    if (c == '<') out += "&lt;";
    else if (c == '>') out += "&gt;";
    else if (c == '&') out += "&amp;";
    else if (c == '"') out += "&quot;";
    else out += c;
  }
  return out;
}

struct Panel {
  double top;        // pixel y of the value yMax
  double yMax;       // value at the top edge
  int firstLevel, lastLevel;
  double X(int level) const {
    // At least 1, so a panel with a single level does not divide by zero.
    double span = std::max(1, lastLevel - firstLevel);
    return kLeft + (kWidth - kLeft - kRight) * (level - firstLevel) / span;
  }
  // SVG's y grows downwards, so the share is taken from 1: in the win rate panel (top 60, height
  // 260) 75% lands at 60 + 260 * 0.25 = 125. Values outside 0..yMax are held at the edges.
  double Y(double v) const { return top + kPanelHeight * (1.0 - std::clamp(v / yMax, 0.0, 1.0)); }
};

void Text(std::string& svg, double x, double y, const std::string& s, const char* anchor, int size = 12,
          const char* extra = "") {
  svg += "<text x=\"" + N(x) + "\" y=\"" + N(y) + "\" font-size=\"" + std::to_string(size) + "\" text-anchor=\"" +
         anchor + "\"" + extra + ">" + Escape(s) + "</text>\n";
}

void Line(std::string& svg, double x1, double y1, double x2, double y2, const char* style) {
  svg += "<line x1=\"" + N(x1) + "\" y1=\"" + N(y1) + "\" x2=\"" + N(x2) + "\" y2=\"" + N(y2) + "\" " + style + "/>\n";
}

void Axes(std::string& svg, const Panel& p, const std::string& yLabel, double yStep, const char* unit) {
  const double bottom = p.top + kPanelHeight;
  // The small slack keeps the top grid line when repeated adding of yStep ends a hair above yMax.
  for (double v = 0; v <= p.yMax + 1e-9; v += yStep) {
    Line(svg, kLeft, p.Y(v), kWidth - kRight, p.Y(v), "stroke=\"#dddddd\" stroke-width=\"1\"");
    char label[32];
    std::snprintf(label, sizeof label, "%g%s", v, unit);
    Text(svg, kLeft - 8, p.Y(v) + 4, label, "end", 11);
  }
  int span = p.lastLevel - p.firstLevel;
  // Thins the ticks as the range grows, but the last level keeps its own: levels 1..40 (span 39)
  // are marked at 1, 6, 11 and so on up to 36, and then at 40.
  int every = span <= 20 ? 1 : span <= 50 ? 5 : 10;
  for (int level = p.firstLevel; level <= p.lastLevel; ++level) {
    if ((level - p.firstLevel) % every != 0 && level != p.lastLevel) continue;
    Line(svg, p.X(level), bottom, p.X(level), bottom + 5, "stroke=\"#333333\" stroke-width=\"1\"");
    Text(svg, p.X(level), bottom + 18, std::to_string(level), "middle", 11);
  }
  Line(svg, kLeft, p.top, kLeft, bottom, "stroke=\"#333333\" stroke-width=\"1.5\"");
  Line(svg, kLeft, bottom, kWidth - kRight, bottom, "stroke=\"#333333\" stroke-width=\"1.5\"");
  Text(svg, (kLeft + kWidth - kRight) / 2, bottom + 36, "level", "middle", 12);
  // The label is turned about its own anchor point, so it stays in place and reads upwards.
  Text(svg, 18, p.top + kPanelHeight / 2, yLabel, "middle", 12,
       (" transform=\"rotate(-90 18 " + N(p.top + kPanelHeight / 2) + ")\"").c_str());
}

void Series(std::string& svg, const Panel& p, const std::vector<SweepReport::Row>& rows,
            double (*value)(const SweepReport::Row&), const char* colour, const char* dash) {
  if (rows.empty()) return;
  std::string points;
  for (const auto& r : rows) points += N(p.X(r.level)) + "," + N(p.Y(value(r))) + " ";
  svg += "<polyline fill=\"none\" stroke=\"" + std::string(colour) + "\" stroke-width=\"2\"" + dash +
         " points=\"" + points + "\"/>\n";
  // The dots keep a lone level visible, since a line through one point draws nothing.
  for (const auto& r : rows)
    svg += "<circle cx=\"" + N(p.X(r.level)) + "\" cy=\"" + N(p.Y(value(r))) + "\" r=\"3\" fill=\"" + colour +
           "\"/>\n";
}

void Legend(std::string& svg, double x, double y, const char* colour, const char* dash, const std::string& label) {
  svg += "<line x1=\"" + N(x) + "\" y1=\"" + N(y) + "\" x2=\"" + N(x + 24) + "\" y2=\"" + N(y) + "\" stroke=\"" +
         colour + "\" stroke-width=\"2\"" + dash + "/>\n";
  Text(svg, x + 30, y + 4, label, "start", 11);
}
}  // namespace

// Takes the power of ten at or below v and tries 1, 2, 5 and 10 times it: for 73 the candidates
// 10, 20 and 50 are too small, so the answer is 100. Zero, negative, NaN and infinite input gives
// 1, so a caller can always divide by the result.
double SweepChart::NiceCeiling(double v) {
  if (!(v > 0.0) || !std::isfinite(v)) return 1.0;
  double p = std::pow(10.0, std::floor(std::log10(v)));
  for (double m : {1.0, 2.0, 5.0, 10.0})
    if (m * p >= v - 1e-9) return m * p;
  return 10.0 * p;
}

std::string SweepChart::Render(const std::vector<SweepReport::Row>& rows, const std::string& title) {
  // The range comes from the two ends of the list, so the rows must be sorted by level, as
  // SweepReport::Rows returns them.
  int first = rows.empty() ? 0 : rows.front().level, last = rows.empty() ? 1 : rows.back().level;
  if (last == first) last = first + 1;
  double longest = 0.0;
  for (const auto& r : rows) longest = std::max(longest, r.maxSeconds);
  const double height = kTop + 2 * kPanelHeight + kGap + 60;

  std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + N(kWidth) + "\" height=\"" + N(height) +
                    "\" viewBox=\"0 0 " + N(kWidth) + " " + N(height) + "\" font-family=\"sans-serif\">\n";
  svg += "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
  Text(svg, kWidth / 2, 28, title, "middle", 16, " font-weight=\"bold\"");

  Panel win{kTop, 100.0, first, last};
  Text(svg, kLeft, kTop - 10, "Win rate per level", "start", 13, " font-weight=\"bold\"");
  Axes(svg, win, "win rate (%)", 25.0, "%");
  Series(svg, win, rows, [](const SweepReport::Row& r) { return r.winRate * 100.0; }, "#2b6cb0", "");

  // Short battles still get a common scale: a longest battle of 48 s is raised to 60 and rounded
  // up to 100, with grid lines every 20, while 130 s gives 200 and lines every 40.
  double yMax = NiceCeiling(std::max(longest, 60.0));
  double step = yMax / 5.0;
  Panel length{kTop + kPanelHeight + kGap, yMax, first, last};
  Text(svg, kLeft, length.top - 10, "Battle length per level", "start", 13, " font-weight=\"bold\"");
  Axes(svg, length, "seconds", step, "");
  Series(svg, length, rows, [](const SweepReport::Row& r) { return r.maxSeconds; }, "#c05621",
         " stroke-dasharray=\"6 4\"");
  Series(svg, length, rows, [](const SweepReport::Row& r) { return r.medianSeconds; }, "#2f855a", "");
  Legend(svg, kWidth - kRight - 250, length.top - 14, "#2f855a", "", "median");
  Legend(svg, kWidth - kRight - 140, length.top - 14, "#c05621", " stroke-dasharray=\"6 4\"", "longest");
  svg += "</svg>\n";
  return svg;
}
