#include "engine/core/InlineList.h"

#include <gtest/gtest.h>

#include <vector>

namespace eb {
namespace {

// Grows past the inline room and shrinks back across it, checking every entry on the way:
// the step from inline to heap and back is where entries could be lost or doubled.
TEST(InlineList, KeepsEveryEntryAcrossTheInlineLimit) {
  int values[10] = {};
  InlineList<int, 4> list;
  std::vector<int*> expected;
  auto same = [&] {
    ASSERT_EQ(list.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(list[i], expected[i]) << "entry " << i;
  };
  for (int& v : values) {
    list.push_back(&v);
    expected.push_back(&v);
    same();
  }
  while (!expected.empty()) {
    EXPECT_EQ(list.back(), expected.back());
    list.pop_back();
    expected.pop_back();
    same();
  }
  EXPECT_TRUE(list.empty());
  // Used again after emptying, as the destroy walk does with its stack.
  for (int i = 0; i < 6; ++i) list.push_back(&values[i]);
  list.pop_back();
  list.push_back(&values[9]);
  EXPECT_EQ(list.size(), 6u);
  EXPECT_EQ(list[4], &values[4]);
  EXPECT_EQ(list[5], &values[9]);
}

}  // namespace
}  // namespace eb
