#include "engine/time/WaitChain.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace eb {
namespace {

// The waits one by one, as the scheduler adds them.
int oneByOne(double from, double step, double limit, bool strict, int most, double& next) {
  int n = 0;
  double t = from + step;
  while (n < most && (strict ? t < limit : t <= limit)) {
    ++n;
    t += step;
  }
  next = t;
  return n;
}

TEST(WaitChainTest, CountsAndEndsAsWaitsAddedOneByOne) {
  std::mt19937_64 random(7);
  const float steps[] = {1.0f, 0.1f, 1.0f / 30.0f, 1.0f / 7.0f, 0.25f, 1.0f / 60.0f, 5.0f};
  std::uniform_real_distribution<double> start(0.001, 800000.0);
  std::uniform_real_distribution<double> frame(0.0, 6.0);
  for (int i = 0; i < 20000; ++i) {
    const double step = steps[i % 7];
    // Starts anywhere, near powers of two too (where a sum crosses one and rounds otherwise).
    double from = start(random);
    if (i % 5 == 0) from = std::ldexp(1.0, static_cast<int>(i % 20)) - frame(random) * 0.5;
    if (!(from > 0.0)) continue;
    const double limit = from + frame(random);
    const bool strict = i % 2 == 0;
    const int most = i % 11 == 0 ? 3 : 1000;
    // Limits on an instant of the chain itself, where strict and not differ.
    double exactLimit = from;
    for (int k = 0; k < 1 + i % 40; ++k) exactLimit += step;
    for (double l : {limit, exactLimit}) {
      double fastNext = 0.0;
      double slowNext = 0.0;
      const int fast = WaitChain::steps(from, step, l, strict, most, fastNext);
      const int slow = oneByOne(from, step, l, strict, most, slowNext);
      ASSERT_EQ(fast, slow) << from << " + " << step << " to " << l << (strict ? " strict" : "");
      ASSERT_EQ(fastNext, slowNext) << from << " + " << step << " to " << l;
    }
  }
}

TEST(WaitChainTest, TheGrainIsThatOfTheStartsPowerOfTwoAtEveryExponent) {
  // The grain comes from the start's bits where it can and from frexp near the ends of the range.
  for (double from :
       {std::ldexp(1.0, -1000), std::ldexp(1.0, -970), std::ldexp(1.5, -969), std::ldexp(1.0, -968), 0.75,
        0.999, 1.0, 3.0, 1e6, std::ldexp(1.0, 900), std::ldexp(1.9, 1020)}) {
    int e = 0;
    std::frexp(from, &e);
    double delta = 0.0;
    double ulp = 0.0;
    const double step = from / 1048576.0;
    ASSERT_TRUE(WaitChain::uniform(from, step, from + step, delta, ulp)) << from;
    EXPECT_EQ(ulp, std::ldexp(1.0, e - 53)) << from;
    EXPECT_EQ(delta, std::round(step / ulp) * ulp) << from;
  }
}

TEST(WaitChainTest, AnInstantOfTheChainIsFoundByItsIndex) {
  std::mt19937_64 random(11);
  std::uniform_real_distribution<double> start(0.5, 800000.0);
  const float steps[] = {1.0f, 0.1f, 1.0f / 30.0f, 0.05f};
  for (int i = 0; i < 2000; ++i) {
    const double step = steps[i % 4];
    const double from = start(random);
    double delta = 0.0;
    double ulp = 0.0;
    if (!WaitChain::uniform(from, step, from + 5.0, delta, ulp)) continue;
    double t = from;
    for (int k = 1; k <= 40; ++k) {
      t += step;
      ASSERT_EQ(WaitChain::indexOf(from, delta, ulp, t), k) << from << " + " << step;
      // Between two instants, and an instant of a chain of half the step: not on this one.
      ASSERT_EQ(WaitChain::indexOf(from, delta, ulp, t - ulp), 0);
    }
    ASSERT_EQ(WaitChain::indexOf(from, delta, ulp, from), 0);
  }
}

}  // namespace
}  // namespace eb
