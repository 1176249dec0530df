#pragma once
// A local calendar date and wall-clock time to the second, and its stored text form.
// Every date-time the game keeps in the save store is written and read back through this class.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct DateTime {
  int year = 1970;
  int month = 1;  ///< 1..12
  int day = 1;    ///< 1..days of the month
  int hour = 0;   ///< 0..23
  int minute = 0;
  int second = 0;

  constexpr bool operator==(const DateTime&) const = default;

  /// The stored form, local time to the second: "2026-12-23T14:05:09".
  std::string ToText() const;
  /// Reads exactly the form ToText writes; nullopt for anything else (including impossible
  /// dates such as February 30th). Never throws.
  static std::optional<DateTime> FromText(std::string_view text);

  /// Same local calendar date (year, month and day), whatever the time of day.
  bool SameDate(const DateTime& other) const { return year == other.year && month == other.month && day == other.day; }
  /// Seconds on a continuous wall-clock scale (days since 1970-01-01 times 86400 plus the time of
  /// day). Differences give elapsed wall-clock seconds; daylight-saving shifts are not applied.
  int64_t ToSerialSeconds() const;
  static DateTime FromSerialSeconds(int64_t seconds);
  /// This date-time moved by `seconds` (may be negative), across days, months and years.
  DateTime AddSeconds(int64_t seconds) const { return FromSerialSeconds(ToSerialSeconds() + seconds); }

  /// True for a real calendar date and a time of day inside 00:00:00..23:59:59.
  bool IsValid() const;
  static int DaysInMonth(int year, int month);
};
