/*
 * Checks how a time is saved as text and how the seconds between two such times are measured.
 * DateStamp::write turns a local or UTC time into decimal UTC ticks with the top bit set, and read
 * turns that text back into the local time of the clock it is given. Manual clocks with fixed
 * offsets cover the arithmetic and the system clock covers real time zone rules. The last test
 * drives OfflineClock::stampNow through one LastStamp carried from call to call.
 */
#include "game/core/DateStamp.h"

#include "engine/harness/ManualDeviceClock.h"
#include "engine/platform/common/SystemDeviceClock.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "game/core/OfflineClock.h"
#include "support/TimeZoneTest.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <initializer_list>
#include <optional>
#include <string>

namespace eb {
namespace {

constexpr std::int64_t kHour = 3600;

TEST(DateStamp, WritesUtcTicksWithTheTopBitSet) {
  // The saved form must stay readable by every earlier version of the game.
  const DateTime y2k = DateTime::fromCivil({2000, 1, 1, 0, 0, 0, 0});
  const ManualDeviceClock utcClock(y2k, 0);
  const ManualDeviceClock tokyo(y2k, 9 * kHour);
  // As a signed number the top bit counts -9223372036854775808; adding the 630822816000000000
  // ticks of the year 2000 gives the expected text.
  EXPECT_EQ(DateStamp::write(utcClock, y2k), "-8592549220854775808");
  // Tokyo's local 09:00 is taken back to 00:00 UTC before it is written, so the offset leaves no
  // trace in the stamp.
  EXPECT_EQ(DateStamp::write(tokyo, tokyo.localNow()), "-8592549220854775808");
  EXPECT_EQ(DateStamp::write(tokyo, y2k), "-8592549220854775808");
  EXPECT_EQ(DateStamp::write(utcClock, DateTime::utc(0)), "-9223372036854775808");
}

TEST(DateStamp, ReadsBackTheLocalTimeItWrote) {
  const DateTime instant = DateTime::fromCivil({2026, 6, 30, 23, 59, 59, 4321});
  // The half-hour offset carries the local time over midnight into 1 July 05:29:59, and the 4321
  // spare ticks must survive the round trip too.
  for (const std::int64_t offset : {std::int64_t{0}, 5 * kHour + 1800, -8 * kHour}) {
    const ManualDeviceClock clock(instant, offset);
    const DateTime local = clock.localNow();
    const DateTime back = DateStamp::read(clock, DateStamp::write(clock, local));
    EXPECT_EQ(back, local) << offset;
  }
}

TEST(DateStamp, UnreadableTextIsTheInstantZero) {
  const ManualDeviceClock clock(DateTime::fromCivil({2026, 1, 1, 0, 0, 0, 0}), 3 * kHour);
  // This one parses as a 64-bit number, but once the flag bit is removed its ticks are one past
  // the largest date.
  const std::string beyondTheCalendar =
      std::to_string(static_cast<std::int64_t>((1ULL << 63) | (DateTime::kMaxTicks + 1)));
  for (const std::string& text : std::initializer_list<std::string>{
           "", "   ", "abc", "-", "12x", "1.5", "0x10", "--5", "99999999999999999999", "-9223372036854775809",
           beyondTheCalendar}) {
    // The result is zero in local time, without the clock's three hours added to it.
    EXPECT_EQ(DateStamp::read(clock, text), DateTime::localTime(0)) << '"' << text << '"';
  }
}

TEST(DateStamp, ToleratesSpacesAndIgnoresTheKindBits) {
  const DateTime y2k = DateTime::fromCivil({2000, 1, 1, 0, 0, 0, 0});
  const ManualDeviceClock clock(y2k, 0);
  const DateTime local = DateTime::fromCivil({2000, 1, 1, 0, 0, 0, 0}, true);
  EXPECT_EQ(DateStamp::read(clock, " -8592549220854775808\n"), local);
  // Bit 62 (a UTC stamp) and no flag bits at all name the same ticks.
  EXPECT_EQ(DateStamp::read(clock, std::to_string((1LL << 62) | y2k.ticks)), local);
  EXPECT_EQ(DateStamp::read(clock, std::to_string(y2k.ticks)), local);
  // A local time before the calendar's start stays at its start.
  const ManualDeviceClock west(y2k, -5 * kHour);
  // Five hours west of tick 0 would be a negative time, so the result is held at 0.
  EXPECT_EQ(DateStamp::read(west, "0"), DateTime::localTime(0));
}

TEST(DateStamp, SecondsBetweenTruncateTowardsZero) {
  const DateTime t0 = DateTime::localTime(DateTime::kUnixEpochTicks);
  struct Row {
    std::int64_t ticks;
    std::int64_t seconds;
  };
  // A second is ten million ticks: 109000000 ticks are 10.9 seconds and give 10, and the negative
  // span gives -10 rather than -11.
  const Row rows[] = {
      {0, 0}, {9999999, 0}, {109000000, 10}, {-109000000, -10}, {3600 * DateTime::kTicksPerSecond, 3600}};
  for (const Row& r : rows) {
    EXPECT_EQ(DateStamp::secondsBetween(t0, t0.plusTicks(r.ticks)), r.seconds) << r.ticks;
  }
}

TEST(DateStamp, TimeAwayAcrossARestart) {
  // What the offline offer measures: stamp at the last earning, read at the next start.
  ManualDeviceClock clock(DateTime::fromCivil({2026, 5, 1, 8, 0, 0, 0}), 2 * kHour);
  const std::string saved = DateStamp::write(clock, clock.localNow());
  clock.advance(3600);
  EXPECT_EQ(DateStamp::secondsBetween(DateStamp::read(clock, saved), clock.localNow()), 3600);
  clock.advance(-7200);  // clock set back before the stamp
  EXPECT_EQ(DateStamp::secondsBetween(DateStamp::read(clock, saved), clock.localNow()), -3600);
  // An unreadable stamp makes the time away reach back to the year 1.
  EXPECT_GT(DateStamp::secondsBetween(DateStamp::read(clock, "garbage"), clock.localNow()),
            2025LL * 365 * 24 * kHour);
}

using DateStampTimeZone = test::TimeZoneTest;

TEST_F(DateStampTimeZone, TheSameInstantUnderAnotherTimeZone) {
  const SystemDeviceClock clock;
  const DateTime instant = DateTime::fromCivil({2026, 1, 15, 12, 0, 0, 5000000});

  // POSIX zone texts count hours west of Greenwich as positive, so JST-9 is nine hours ahead of
  // UTC.
  useZone("JST-9");
  const DateTime tokyoLocal = clock.toLocal(instant);
  const std::string stamp = DateStamp::write(clock, tokyoLocal);

  useZone("EST5EDT,M3.2.0,M11.1.0");
  const DateTime newYorkLocal = DateStamp::read(clock, stamp);
  EXPECT_TRUE(newYorkLocal.local);
  EXPECT_EQ(clock.toUtc(newYorkLocal), instant);
  // January is outside the summer time rule, so 12:00 UTC is 07:00 at five hours behind.
  EXPECT_EQ(newYorkLocal.civil().hour, 7);
  EXPECT_EQ(DateStamp::write(clock, newYorkLocal), stamp);
}

TEST(OfflineClock, AKeptStampFollowsEveryMoveOfTheClock) {
  ManualDeviceClock clock(DateTime::fromCivil({2026, 3, 29, 0, 59, 58, 0}), kHour);
  MemoryPreferenceStore store;
  // Carries what the last call stamped into the next one, so each step below tests whether that
  // memory has gone stale.
  OfflineClock::LastStamp last;
  const auto stampIs = [&](const char* step) {
    OfflineClock::stampNow(store, &clock, last);
    EXPECT_EQ(store.getString(OfflineClock::kKey), DateStamp::write(clock, clock.localNow())) << step;
  };
  stampIs("first");
  stampIs("same instant");
  clock.advance(1);
  stampIs("a second later");
  clock.setUtcOffset(2 * kHour);
  stampIs("the same instant on a moved local clock");
  clock.advance(-3600);
  stampIs("set back an hour");
  // The clock stands still here while the stored text changes, so a matching LastStamp alone is no
  // proof that the store is up to date.
  store.setString(OfflineClock::kKey, "");
  stampIs("written again over another value");
  OfflineClock::stampNow(store, nullptr, last);
  EXPECT_EQ(store.getString(OfflineClock::kKey), DateStamp::write(clock, clock.localNow()))
      << "no clock, no stamp";
}

}  // namespace
}  // namespace eb
