/*
 * Pins down how duration and schedule texts are read: bad text gives an empty optional, and a bad
 * schedule also names the offending part in its error.
 */
#include "sim/SimOptions.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace eb {
namespace {

TEST(SimOptionsTest, DurationsReadTheirUnit) {
  // A bare number is seconds, and 1.5h is 1.5 * 3600 = 5400. Zero is accepted; negative,
  // overflowing (1e999) and NaN amounts are not.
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

  // An empty part is an error, quoted as "" in the message, and a trailing comma leaves one too.
  EXPECT_FALSE(parseSchedule("20m,,8h", error).has_value());
  EXPECT_NE(error.find("\"\""), std::string::npos) << error;
  EXPECT_FALSE(parseSchedule("20m,", error).has_value());
  EXPECT_FALSE(parseSchedule("20m,soon", error).has_value());
  EXPECT_NE(error.find("soon"), std::string::npos) << error;
}

}  // namespace
}  // namespace eb
