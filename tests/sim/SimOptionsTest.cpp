/*
 * Checks the three time formats of the simulator's options: a single duration, a list of
 * alternating play and absence, and the short form for daily sessions, which expands into such a
 * list. All give seconds, and bad input returns no value; the two list parsers also explain it in
 * an error string.
 */
#include "sim/SimOptions.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace eb {
namespace {

// A number without a unit is seconds, and fractions and zero are allowed. Refused are a missing
// number, a negative one, an unknown unit, one too large for a double and "nan".
TEST(SimOptionsTest, DurationsReadTheirUnit) {
  struct Case {
    const char* text;
    std::optional<double> seconds;
  } cases[] = {
      {"90", 90.0},           {"90s", 90.0},         {"20m", 1200.0},      {"8h", 28800.0},
      {"1.5h", 5400.0},       {"2d", 172800.0},      {"0m", 0.0},          {"", std::nullopt},
      {"h", std::nullopt},    {"-5m", std::nullopt}, {"5x", std::nullopt}, {"1e999", std::nullopt},
      {"nanm", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(parseDuration(c.text), c.seconds) << c.text;
}

TEST(SimOptionsTest, ScheduleAlternatesPlayAndAbsence) {
  std::string error;
  auto periods = parseSchedule("20m,8h,20m", error);
  ASSERT_TRUE(periods.has_value()) << error;
  EXPECT_EQ(*periods, (std::vector<double>{1200.0, 28800.0, 1200.0}));

  // An empty item is an error, not a skipped one, since dropping it would swap play and absence
  // for the items after it.
  EXPECT_FALSE(parseSchedule("20m,,8h", error).has_value());
  EXPECT_NE(error.find("\"\""), std::string::npos) << error;
  EXPECT_FALSE(parseSchedule("20m,", error).has_value());
  EXPECT_FALSE(parseSchedule("20m,soon", error).has_value());
  EXPECT_NE(error.find("soon"), std::string::npos) << error;
}

// Even positions are play and odd ones absence. Three sessions have two gaps, so a day takes five
// entries, and two days with a night between them take eleven; played time is 6 * 600 = 3600 s.
TEST(SimOptionsTest, SessionsRepeatADayOfPlayGapsAndANight) {
  std::string error;
  auto plan = parseSessions("3x10m/3h,night=8h,days=2", error);
  ASSERT_TRUE(plan.has_value()) << error;
  EXPECT_EQ(plan->perDay, 3);
  EXPECT_EQ(plan->schedule,
            (std::vector<double>{600, 10800, 600, 10800, 600, 28800, 600, 10800, 600, 10800, 600}))
      << "the night after each day's last session, nothing after the last of all";
  EXPECT_DOUBLE_EQ(plan->playedSeconds(), 3600.0);
  plan = parseSessions("2x5m/1h", error);
  ASSERT_TRUE(plan.has_value()) << error;
  EXPECT_EQ(plan->schedule, (std::vector<double>{300, 3600, 300})) << "one day, the night as long as a gap";

  const struct {
    const char* text;
    const char* error;
  } wrong[] = {
      {"10m/3h", "written like"},      {"0x10m/3h", "not a session"}, {"6x0m/3h", "not a session"},
      {"6x10m/soon", "not a session"}, {"6x10m/3h,days=0", "days"},   {"6x10m/3h,night=late", "late"},
      {"6x10m/3h,weeks=2", "unknown"}, {"6/10m x3h", "written like"},
  };
  for (const auto& w : wrong) {
    EXPECT_FALSE(parseSessions(w.text, error).has_value()) << w.text;
    EXPECT_NE(error.find(w.error), std::string::npos) << w.text << ": " << error;
  }
}

}  // namespace
}  // namespace eb
