/*
 * Plays three sessions, two to a day, through begin and end calls in turn and checks the
 * per-session figures and a CSV row. Purchases and levels are passed as running totals, and a
 * session's own count is the difference between its two calls: 9 to 10 purchases is 1.
 */
#include "sim/SessionRecorder.h"

#include <gtest/gtest.h>

#include <sstream>

namespace eb {
namespace {

TEST(SessionRecorderTest, EachSessionCountsItsPurchasesLevelsAndOffer) {
  SessionRecorder r(2);
  std::vector<double> offers;
  r.begin(0.0, 0, 1, 10.0, 0.0, offers.size());
  r.end(600.0, 5, 4, offers);
  r.begin(600.0, 5, 4, 100.0, 10800.0, offers.size());
  offers.push_back(6000.0);  // a minute of 100 coins a second is 6000
  r.end(1200.0, 9, 6, offers);
  r.begin(1200.0, 9, 6, 1000.0, 28800.0, offers.size());  // day 2, after the night
  offers.push_back(30000.0);
  r.end(1800.0, 10, 7, offers);
  ASSERT_EQ(r.sessions().size(), 3u);
  EXPECT_EQ(r.purchasesPerSession(), (std::vector<int>{5, 4, 1}));
  const auto& night = r.sessions()[2];
  EXPECT_EQ(night.day, 2);
  EXPECT_EQ(night.index, 1);
  EXPECT_EQ(night.levels, 1);
  // Offer over income a minute: 6000 / (100 * 60) is 1, and 30000 / (1000 * 60) is 0.5.
  EXPECT_DOUBLE_EQ(r.sessions()[1].offerMinutes, 1.0);
  EXPECT_DOUBLE_EQ(night.offerMinutes, 0.5);
  EXPECT_EQ(r.offerFall(), (std::pair<double, double>{0.5, 0.5}));
  std::ostringstream csv;
  r.writeCsv(csv);
  EXPECT_NE(csv.str().find("\n2,1,1200,1800,28800,1,1,30000,1000,0.5\n"), std::string::npos) << csv.str();
}

}  // namespace
}  // namespace eb
