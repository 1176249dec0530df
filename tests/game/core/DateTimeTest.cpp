/*
 * Exercises the date value through its text form and its arithmetic in seconds, then the clock
 * that the game reads "now" from. The date cases need no fixture, as each date is built from six
 * plain fields, year down to second. Only the clock case touches shared state: it pins GameClock
 * to a fixed time and clears the pin again, so the tests after it read the running clock.
 */
#include <gtest/gtest.h>

#include "game/core/DateTime.h"
#include "game/core/GameClock.h"

namespace {

TEST(DateTimeTest, TextRoundTripKeepsDateAndTimeToTheSecond) {
  const DateTime cases[] = {
      {2026, 12, 23, 14, 5, 9}, {2024, 2, 29, 0, 0, 0}, {1999, 12, 31, 23, 59, 59}, {2030, 1, 1, 7, 30, 0}};
  for (const DateTime& t : cases) {
    std::string text = t.ToText();
    auto back = DateTime::FromText(text);
    // Stops the test here on a failed parse, because the next line dereferences the optional.
    ASSERT_TRUE(back) << text;
    EXPECT_EQ(*back, t) << text;
  }
  // The round trip alone would also pass if writing and reading shared one wrong format. This pins
  // the zero padding: 5 and 9 become 05 and 09.
  EXPECT_EQ((DateTime{2026, 12, 23, 14, 5, 9}.ToText()), "2026-12-23T14:05:09");
}

TEST(DateTimeTest, UnreadableTextsGiveNothing) {
  const char* bad[] = {"",
                       "2026-12-23",
                       "2026-12-23 14:05:09",   // blank instead of T
                       "2026-12-23T14:05:09Z",  // trailing zone
                       "2026-13-01T00:00:00",   // month 13
                       "2025-02-29T00:00:00",   // not a leap year
                       "2026-04-31T00:00:00",
                       "2026-12-23T24:00:00",
                       "2026-12-23T12:60:00",
                       "2026-12-23T12:00:60",
                       "20x6-12-23T14:05:09",
                       "12/23/2026 2:05:09 PM",
                       "-026-12-23T14:05:09"};
  for (const char* text : bad) EXPECT_FALSE(DateTime::FromText(text)) << text;
}

TEST(DateTimeTest, SecondsCarryAcrossMidnightMonthsAndLeapDays) {
  struct Case {
    DateTime from;
    int64_t seconds;
    DateTime to;
  } cases[] = {
      {{2026, 12, 23, 23, 59, 30}, 45, {2026, 12, 24, 0, 0, 15}},
      {{2026, 12, 31, 23, 59, 59}, 1, {2027, 1, 1, 0, 0, 0}},
      {{2024, 2, 28, 12, 0, 0}, 86400, {2024, 2, 29, 12, 0, 0}},
      {{2025, 2, 28, 12, 0, 0}, 86400, {2025, 3, 1, 12, 0, 0}},
      {{2026, 3, 1, 0, 0, 0}, -1, {2026, 2, 28, 23, 59, 59}},
      {{1970, 1, 1, 0, 0, 0}, -1, {1969, 12, 31, 23, 59, 59}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.from.AddSeconds(c.seconds), c.to) << c.from.ToText() << " + " << c.seconds;
    // The serial numbers must differ by exactly the added seconds, negative steps and dates before
    // 1970 included.
    EXPECT_EQ(c.to.ToSerialSeconds() - c.from.ToSerialSeconds(), c.seconds);
  }
  // Only 90 seconds separate these two, yet their dates differ; the pair below is almost a whole
  // day apart and shares one date.
  DateTime a{2026, 12, 23, 23, 59, 0}, b{2026, 12, 24, 0, 0, 30};
  EXPECT_FALSE(a.SameDate(b));
  EXPECT_TRUE(b.SameDate({2026, 12, 24, 23, 59, 59}));
}

TEST(DateTimeTest, ClockOverrideIsUsedUntilCleared) {
  DateTime pinned{2026, 12, 24, 0, 0, 5};
  GameClock::SetNowForTests(pinned);
  EXPECT_EQ(GameClock::Now(), pinned);
  GameClock::SetNowForTests(std::nullopt);
  EXPECT_FALSE(GameClock::IsOverridden());
  EXPECT_TRUE(GameClock::Now().IsValid());
}

}  // namespace
