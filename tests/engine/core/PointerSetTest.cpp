#include "engine/core/PointerSet.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <unordered_set>
#include <vector>

namespace eb {
namespace {

// Random adds and removes over a pool of addresses, checked against the standard set after
// every step: growth, the places removed entries leave and the rebuilds that clear them are
// where an address could be lost, doubled or found after it was removed.
TEST(PointerSet, AnswersAsTheStandardSetDoesThroughGrowthAndChurn) {
  std::vector<int> pool(600);
  PointerSet<int> set;
  std::unordered_set<const int*> reference;
  std::mt19937 random(7);
  for (int step = 0; step < 40000; ++step) {
    // The first half of the run fills, the second mostly churns at a steady size.
    const int* p = &pool[random() % pool.size()];
    const bool add = step < 20000 ? random() % 3 != 0 : random() % 2 == 0;
    if (add) {
      ASSERT_EQ(set.insert(p), reference.insert(p).second) << "step " << step;
    } else {
      ASSERT_EQ(set.erase(p), reference.erase(p) == 1) << "step " << step;
    }
    ASSERT_EQ(set.size(), reference.size()) << "step " << step;
    if (step % 1000 == 0) {
      for (const int& v : pool) ASSERT_EQ(set.contains(&v), reference.count(&v) == 1) << "step " << step;
    }
  }
  EXPECT_FALSE(set.contains(nullptr));
  EXPECT_FALSE(set.insert(nullptr));
  EXPECT_FALSE(PointerSet<int>().contains(&pool[0]));
  EXPECT_FALSE(PointerSet<int>().erase(&pool[0]));
}

}  // namespace
}  // namespace eb
