// The frame-time line printed on exit: the warm-up frames are left out and the percentiles are
// taken over what remains.
#include <gtest/gtest.h>

#include <vector>

#include "game/app/FrameTimeReport.h"

TEST(FrameTimeReport, LeavesOutTheWarmUpAndRanksTheRest) {
  std::vector<float> ms(FrameTimeReport::kWarmUpFrames, 500.f);  // loading: not counted
  for (int i = 1; i <= 100; ++i) ms.push_back(float(i));
  EXPECT_EQ(FrameTimeReport::Format(ms), "frame-ms median 50.00 p99 99.00 worst 100.00");
  EXPECT_EQ(FrameTimeReport::Format(std::vector<float>(FrameTimeReport::kWarmUpFrames, 3.f)), "frame-ms none");
  EXPECT_EQ(FrameTimeReport::Format({2.5f}, 0), "frame-ms median 2.50 p99 2.50 worst 2.50");
}
