// The store's key table: every key finds its own slot, whatever its length or how many keys
// share its words, and slots stay where they are while the table grows or moves.
#include "engine/prefs/PrefTable.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace eb {
namespace {

// Keys that differ in one byte at every position and around the word boundaries (7, 8, 9, 16,
// 17 bytes), keys that are prefixes of others, an empty key and one with a zero byte.
std::vector<std::string> awkwardKeys() {
  std::vector<std::string> keys = {"", std::string(1, '\0'), std::string("a\0", 2), "a"};
  for (std::size_t n : {1u, 7u, 8u, 9u, 15u, 16u, 17u, 24u, 25u, 40u}) {
    const std::string base(n, 'k');
    keys.push_back(base);
    for (std::size_t i = 0; i < n; ++i) {
      std::string k = base;
      k[i] = 'x';
      keys.push_back(k);
    }
  }
  for (int i = 0; i < 2000; ++i) keys.push_back("buildingDatas.backup-20261224-" + std::to_string(i));
  return keys;
}

TEST(PrefTable, EveryKeyFindsItsOwnSlotAndSlotsNeverMove) {
  const std::vector<std::string> keys = awkwardKeys();
  PrefTable table;
  std::vector<const PrefTable::Slot*> placed;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    EXPECT_EQ(table.find(keys[i]), nullptr) << i;
    PrefTable::Slot& slot = table.obtain(keys[i]);
    slot.value.integer = static_cast<std::int32_t>(i);
    placed.push_back(&slot);
  }
  ASSERT_EQ(table.size(), keys.size());

  // After many growths, and after a move of the whole table, each key still finds the slot it
  // was given first, with its own value; obtaining it again adds nothing.
  PrefTable moved = std::move(table);
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const PrefTable::Slot* found = moved.find(keys[i]);
    ASSERT_EQ(found, placed[i]) << i;
    EXPECT_EQ(found->key, keys[i]);
    EXPECT_EQ(found->value.integer, static_cast<std::int32_t>(i));
    EXPECT_EQ(&moved.obtain(keys[i]), placed[i]);
    EXPECT_EQ(&moved.obtain(keys[i]), placed[i]);  // now the last of its length
  }
  EXPECT_EQ(moved.size(), keys.size());
  EXPECT_EQ(moved.find("kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk"), nullptr);  // 41 bytes
  EXPECT_EQ(moved.find("b"), nullptr);
}

}  // namespace
}  // namespace eb
