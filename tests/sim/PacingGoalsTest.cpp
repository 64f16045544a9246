// The authored content must keep a new player busy: an hour of play by a greedy player who never
// taps and skips adverts meets every pacing goal an hour can judge. A catalogue edit that breaks
// the flow fails here; `estateblock simulate` shows the whole curve.
#include "sim/Simulation.h"

#include <gtest/gtest.h>

namespace eb {
namespace {

TEST(PacingGoalsTest, TheFirstHourOfTheAuthoredContentFlows) {
  SimOptions o;
  o.hours = 1.0;
  Simulation sim(o, EB_ASSETS_DIR);
  ASSERT_TRUE(sim.run()) << sim.error();
  const auto& report = sim.report();
  int judged = 0;
  for (const auto& g : report.goals()) {
    if (!g.judged) continue;
    ++judged;
    EXPECT_TRUE(g.met) << g.name << ": " << g.measured << " (goal " << g.expected << ")";
  }
  EXPECT_GE(judged, 2);
}

}  // namespace
}  // namespace eb
