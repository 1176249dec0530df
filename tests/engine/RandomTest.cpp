// The seeded generator: ranges as the game's rules read them, and one sequence per seed.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <vector>

#include "engine/core/Random.h"

using namespace rc;

namespace {

// With 200000 draws a tenth of the float range expects 20000 hits, and random scatter is in the
// low hundreds, far inside the allowed 2000.
constexpr int kDraws = 200000;

TEST(Random, FloatRangeStaysInsideBothEndsAndSpreadsEvenly) {
  Random::InitState(7);
  struct Case { float a, b; };
  // The last two cases are a reversed range, which must still stay between 1 and 5, and an empty
  // one, which can only give 2.
  for (Case c : {Case{0.f, 1.f}, Case{-3.5f, 2.25f}, Case{0.1f, 0.7f}, Case{5.f, 1.f}, Case{2.f, 2.f}}) {
    SCOPED_TRACE(testing::Message() << c.a << ".." << c.b);
    const float lo = std::min(c.a, c.b), hi = std::max(c.a, c.b);
    std::array<int, 10> buckets{};
    double sum = 0;
    for (int i = 0; i < kDraws; ++i) {
      float v = Random::Range(c.a, c.b);
      ASSERT_GE(v, lo);
      ASSERT_LE(v, hi);
      sum += v;
      // A draw equal to hi computes index 10, so min folds it into bucket 9. An empty range is
      // left out because it would divide by zero.
      if (hi > lo) ++buckets[size_t(std::min(9, int((v - lo) / (hi - lo) * 10)))];
    }
    EXPECT_NEAR(sum / kDraws, (lo + hi) / 2, (hi - lo) * 0.01 + 1e-6);
    if (hi > lo) {
      for (int count : buckets) EXPECT_NEAR(count, kDraws / 10, kDraws / 100);
    }
  }
}

TEST(Random, FloatRangeReachesItsTopEndWithoutPassingIt) {
  // With this seed the generator draws its largest value at the 947th draw. If the generator
  // ever changes, pick a new seed: the property is what matters.
  Random::InitState(16789);
  // Starts below the range, so the first draw replaces it.
  float top = -10.f;
  for (int i = 0; i < 1000; ++i) top = std::max(top, Random::Range(-2.3f, 0.7f));
  EXPECT_LE(top, 0.7f) << "never past the end";
  EXPECT_EQ(top, 0.7f) << "the end itself is drawn";
}

TEST(Random, IntRangeIsHalfOpen) {
  Random::InitState(11);
  struct Case { int a, b; };
  for (Case c : {Case{0, 3}, Case{-5, 5}, Case{10, 11}}) {
    SCOPED_TRACE(testing::Message() << c.a << ".." << c.b);
    // One slot per integer in the range: for -5..5 there are ten, and a draw of -5 lands in slot
    // 0.
    std::vector<int> counts(size_t(c.b - c.a), 0);
    for (int i = 0; i < kDraws; ++i) {
      int v = Random::Range(c.a, c.b);
      ASSERT_GE(v, c.a);
      ASSERT_LT(v, c.b) << "the upper end is never drawn";
      ++counts[size_t(v - c.a)];
    }
    for (int n : counts) EXPECT_NEAR(n, kDraws / double(counts.size()), kDraws / double(counts.size()) * 0.05);
  }
  EXPECT_EQ(Random::Range(4, 4), 4) << "an empty range gives its start";
  EXPECT_EQ(Random::Range(9, 2), 9);
  // The width of this range, 2^32 - 1, does not fit in an int, so a generator that subtracted the
  // ends as ints would overflow.
  for (int i = 0; i < 1000; ++i) {
    int v = Random::Range(INT_MIN, INT_MAX);
    ASSERT_LT(v, INT_MAX);
  }
}

TEST(Random, SameSeedSameSequenceAndOtherSeedsDiffer) {
  auto draw = [](uint64_t seed) {
    Random::InitState(seed);
    std::vector<float> out;
    // Alternates the int and float overloads, so the comparison covers both from one seeded state.
    // Integers below 1000 convert to float exactly.
    for (int i = 0; i < 50; ++i) out.push_back(i % 2 ? Random::Range(0.f, 100.f) : float(Random::Range(0, 1000)));
    return out;
  };
  EXPECT_EQ(draw(42), draw(42));
  EXPECT_NE(draw(42), draw(43));
  EXPECT_NE(draw(0), draw(1));
}

}  // namespace
