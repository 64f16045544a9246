/*
 * Checks the calendar arithmetic of DateTime and the two clocks that hand out such values. The
 * DateTime tests pin tick counts, carrying, clamping and rounding to fixed numbers. The system
 * clock tests choose the process time zone with useZone() before they convert, because the
 * conversion follows that zone. The manual clock tests move the instant and the UTC offset
 * separately and check that local time follows from the two.
 */
#include "engine/harness/ManualDeviceClock.h"
#include "engine/platform/DateTime.h"
#include "engine/platform/common/SystemDeviceClock.h"
#include "support/TimeZoneTest.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <limits>
#include <optional>
#include <string>

namespace eb {
namespace {

TEST(DateTime, CivilDatesAndTicksAgree) {
  struct Row {
    CivilTime civil;
    std::int64_t ticks;
  };
  // Ticks count from the start of year 1, ten million to the second, so a fraction of 5000000 is
  // half a second. The first and last rows are the two ends of the range that DateTime keeps to.
  const Row rows[] = {
      {{1, 1, 1, 0, 0, 0, 0}, 0},
      {{1900, 3, 1, 0, 0, 0, 0}, 599317056000000000},  // 1900 has no leap day
      {{1970, 1, 1, 0, 0, 0, 0}, DateTime::kUnixEpochTicks},
      {{2000, 2, 29, 12, 34, 56, 5000000}, 630874244965000000},
      {{2026, 1, 1, 0, 0, 0, 0}, 639028224000000000},
      {{9999, 12, 31, 23, 59, 59, 9999999}, DateTime::kMaxTicks},
  };
  for (const Row& r : rows) {
    const DateTime t = DateTime::fromCivil(r.civil);
    EXPECT_EQ(t.ticks, r.ticks) << r.civil.year << "-" << r.civil.month << "-" << r.civil.day;
    // The way back is checked field by field, so a failure names the field that went wrong.
    const CivilTime back = t.civil();
    EXPECT_EQ(back.year, r.civil.year);
    EXPECT_EQ(back.month, r.civil.month);
    EXPECT_EQ(back.day, r.civil.day);
    EXPECT_EQ(back.hour, r.civil.hour);
    EXPECT_EQ(back.minute, r.civil.minute);
    EXPECT_EQ(back.second, r.civil.second);
    EXPECT_EQ(back.fraction, r.civil.fraction);
  }
}

TEST(DateTime, OutOfRangeFieldsCarryAndTicksStayInTheCalendar) {
  // Fields beyond their range carry into the next larger one: month 13 of 2025 is January 2026,
  // month 0 of 2026 is December 2025, and hour 25 is one o'clock on the next day.
  EXPECT_EQ(DateTime::fromCivil({2025, 13, 1, 0, 0, 0, 0}), DateTime::fromCivil({2026, 1, 1, 0, 0, 0, 0}));
  EXPECT_EQ(DateTime::fromCivil({2026, 1, 32, 0, 0, 0, 0}), DateTime::fromCivil({2026, 2, 1, 0, 0, 0, 0}));
  EXPECT_EQ(DateTime::fromCivil({2026, 0, 1, 0, 0, 0, 0}), DateTime::fromCivil({2025, 12, 1, 0, 0, 0, 0}));
  EXPECT_EQ(DateTime::fromCivil({2026, 1, 1, 25, 0, 0, 0}), DateTime::fromCivil({2026, 1, 2, 1, 0, 0, 0}));

  const auto max = std::numeric_limits<std::int64_t>::max();
  const auto min = std::numeric_limits<std::int64_t>::min();
  // Results outside the calendar are clamped to 0 or kMaxTicks. The extreme arguments also show
  // that the scaling from seconds to ticks does not overflow on the way.
  EXPECT_EQ(DateTime::utc(-5).ticks, 0);
  EXPECT_EQ(DateTime::utc(max).ticks, DateTime::kMaxTicks);
  EXPECT_EQ(DateTime::fromCivil({-5000000, 1, 1, 0, 0, 0, 0}).ticks, 0);
  EXPECT_EQ(DateTime::fromUnixSeconds(max).ticks, DateTime::kMaxTicks);
  EXPECT_EQ(DateTime::fromUnixSeconds(min).ticks, 0);
  EXPECT_EQ(DateTime::utc(10).plusSeconds(min).ticks, 0);
  EXPECT_EQ(DateTime::utc(10).plusSeconds(max).ticks, DateTime::kMaxTicks);
  // The braces set ticks without the clamping of utc(). The true difference does not fit in 64
  // bits, so ticksSince must stop at the limit instead of wrapping to the other sign.
  EXPECT_EQ((DateTime{max, false}).ticksSince(DateTime{min, false}), max);
  EXPECT_EQ((DateTime{min, false}).ticksSince(DateTime{max, false}), min);
}

TEST(DateTime, UnixSecondsRoundDown) {
  EXPECT_EQ(DateTime::utc(DateTime::kUnixEpochTicks).unixSeconds(), 0);
  EXPECT_EQ(DateTime::utc(DateTime::kUnixEpochTicks + 9999999).unixSeconds(), 0);
  // One tick before the epoch belongs to second -1. Plain integer division would cut toward zero
  // and give 0.
  EXPECT_EQ(DateTime::utc(DateTime::kUnixEpochTicks - 1).unixSeconds(), -1);
  EXPECT_EQ(DateTime::fromUnixSeconds(-86400).civil().day, 31);
}

using test::TimeZoneTest;

constexpr std::int64_t kHour = 3600 * DateTime::kTicksPerSecond;
// POSIX rules need no zone database: Tokyo without daylight saving, New York with it.
constexpr const char* kTokyo = "JST-9";
// POSIX offsets count westward, so EST5 is five hours behind UTC and JST-9 nine hours ahead.
// Daylight saving runs from the second Sunday in March to the first Sunday in November.
constexpr const char* kNewYork = "EST5EDT,M3.2.0,M11.1.0";

TEST_F(TimeZoneTest, SystemClockConvertsByTheProcessTimeZone) {
  const SystemDeviceClock clock;
  // The odd fraction shows whether a conversion loses anything below a second. The two dates lie
  // on either side of New York's daylight saving change.
  const DateTime winter = DateTime::fromCivil({2026, 1, 15, 12, 0, 0, 1234567});
  const DateTime summer = DateTime::fromCivil({2026, 7, 15, 12, 0, 0, 0});
  struct Row {
    const char* zone;
    DateTime utc;
    std::int64_t offset;
  };
  const Row rows[] = {{"UTC0", winter, 0},
                      {kTokyo, winter, 9 * kHour},
                      {kNewYork, winter, -5 * kHour},
                      {kNewYork, summer, -4 * kHour}};
  for (const Row& r : rows) {
    useZone(r.zone);
    const DateTime local = clock.toLocal(r.utc);
    EXPECT_TRUE(local.local) << r.zone;
    EXPECT_EQ(local.ticks - r.utc.ticks, r.offset) << r.zone;
    EXPECT_EQ(clock.toUtc(local), r.utc) << r.zone;
    // Values already of the asked kind pass through.
    EXPECT_EQ(clock.toLocal(local), local) << r.zone;
    EXPECT_EQ(clock.toUtc(r.utc), r.utc) << r.zone;
  }
}

TEST_F(TimeZoneTest, SystemClockNowIsTheSystemTime) {
  useZone(kTokyo);
  const SystemDeviceClock clock;
  // Whole seconds read before and after enclose the clock's own reading, which unixSeconds() also
  // rounds down.
  const std::int64_t before = static_cast<std::int64_t>(std::time(nullptr));
  const DateTime now = clock.utcNow();
  const std::int64_t after = static_cast<std::int64_t>(std::time(nullptr));
  EXPECT_FALSE(now.local);
  EXPECT_GE(now.unixSeconds(), before);
  EXPECT_LE(now.unixSeconds(), after);
  const DateTime local = clock.localNow();
  EXPECT_TRUE(local.local);
  // localNow() is read a little later than now, so the difference is nine hours plus the time
  // between the two calls; five seconds of slack cover a slow machine.
  EXPECT_NEAR(static_cast<double>(local.ticks - now.ticks), static_cast<double>(9 * kHour),
              static_cast<double>(5 * DateTime::kTicksPerSecond));
}

TEST(ManualDeviceClock, StandsStillUntilSetOrAdvanced) {
  ManualDeviceClock clock;
  EXPECT_EQ(clock.utcNow(), DateTime::fromCivil({2026, 1, 1, 0, 0, 0, 0}));
  EXPECT_EQ(clock.utcNow(), clock.utcNow());

  clock.advance(3600);
  EXPECT_EQ(clock.utcNow(), DateTime::fromCivil({2026, 1, 1, 1, 0, 0, 0}));
  clock.advance(-7200);  // a device clock set back
  EXPECT_EQ(clock.utcNow(), DateTime::fromCivil({2025, 12, 31, 23, 0, 0, 0}));

  const DateTime noon = DateTime::fromCivil({2026, 3, 1, 12, 0, 0, 0});
  clock.set(noon);
  EXPECT_EQ(clock.utcNow(), noon);
}

TEST(ManualDeviceClock, LocalTimeIsUtcPlusTheOffset) {
  const DateTime utcNoon = DateTime::fromCivil({2026, 3, 1, 12, 0, 0, 0});
  // The offset is in seconds: 7200 puts local time two hours ahead, so noon UTC reads 14:00.
  ManualDeviceClock clock(utcNoon, 2 * 3600);
  const DateTime local = clock.localNow();
  EXPECT_EQ(local, DateTime::fromCivil({2026, 3, 1, 14, 0, 0, 0}, true));
  EXPECT_EQ(clock.toUtc(local), utcNoon);

  // Setting a local time keeps the instant it names under the current offset.
  clock.set(DateTime::fromCivil({2026, 3, 1, 20, 0, 0, 0}, true));
  // 20:00 local less the two hours of offset is 18:00 UTC.
  EXPECT_EQ(clock.utcNow(), DateTime::fromCivil({2026, 3, 1, 18, 0, 0, 0}));

  // Changing the offset moves local time, not the instant.
  clock.setUtcOffset(-5 * 3600);
  EXPECT_EQ(clock.utcNow(), DateTime::fromCivil({2026, 3, 1, 18, 0, 0, 0}));
  // 18:00 UTC less five hours is 13:00.
  EXPECT_EQ(clock.localNow(), DateTime::fromCivil({2026, 3, 1, 13, 0, 0, 0}, true));
}

}  // namespace
}  // namespace eb
