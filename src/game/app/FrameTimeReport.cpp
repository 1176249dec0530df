#include "game/app/FrameTimeReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

std::string FrameTimeReport::Format(const std::vector<float>& ms, size_t skip) {
  if (ms.size() <= skip) return "frame-ms none";
  std::vector<float> v(ms.begin() + long(skip), ms.end());
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  // The nearest-rank percentiles: the value at or below which that share of frames fall.
  auto rank = [&](double p) { return v[std::min(n - 1, size_t(std::ceil(p * double(n))) - 1)]; };
  char buf[96];
  std::snprintf(buf, sizeof buf, "frame-ms median %.2f p99 %.2f worst %.2f", double(rank(0.5)), double(rank(0.99)),
                double(v.back()));
  return buf;
}
