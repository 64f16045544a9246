// The operations every preference store offers, run against the memory store and the file store.
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/SqlitePreferenceStore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>

namespace eb {
namespace {

namespace fs = std::filesystem;

// The typed fixture needs only a make() that returns a fresh store, so another store joins the
// suite by adding its maker to Makers.
struct MemoryMaker {
  std::unique_ptr<PreferenceStore> make() { return std::make_unique<MemoryPreferenceStore>(); }
};

// Gives each store a temporary folder of its own. The maker owns that folder and deletes it in its
// destructor, so it must outlive the store it made.
struct SqliteMaker {
  fs::path dir;
  std::unique_ptr<PreferenceStore> make() {
    // mkdtemp writes the chosen name over the XXXXXX in place, so it needs a string it may change.
    std::string pattern = (fs::temp_directory_path() / "eb-prefs-XXXXXX").string();
    dir = mkdtemp(pattern.data());
    return SqlitePreferenceStore::open((dir / "prefs.db").string());
  }
  ~SqliteMaker() {
    std::error_code ec;
    // dir is still empty if make() never ran. Errors go to ec, because a filesystem exception must
    // not leave a destructor.
    if (!dir.empty()) fs::remove_all(dir, ec);
  }
};

template <class Maker>
class PreferenceStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    store = maker.make();
    ASSERT_NE(store, nullptr);
  }
  // Declared before store so that it is destroyed after it: the store closes its file before the
  // folder is removed.
  Maker maker;
  std::unique_ptr<PreferenceStore> store;
};

using Makers = ::testing::Types<MemoryMaker, SqliteMaker>;
TYPED_TEST_SUITE(PreferenceStoreTest, Makers);

TYPED_TEST(PreferenceStoreTest, AbsentKeysGiveDefaults) {
  PreferenceStore& s = *this->store;
  EXPECT_FALSE(s.hasKey("totalCoins"));
  EXPECT_EQ(s.getString("totalCoins"), "");
  EXPECT_EQ(s.getString("totalCoins", "0"), "0");
  EXPECT_EQ(s.getInt("currentLevel"), 0);
  EXPECT_EQ(s.getInt("currentLevel", 1), 1);
  EXPECT_EQ(s.getFloat("volumeMusic", 1.0f), 1.0f);
  EXPECT_TRUE(s.entries().empty());
}

TYPED_TEST(PreferenceStoreTest, EachKindReadsBackAtOnce) {
  PreferenceStore& s = *this->store;
  s.setString("totalCoins", "000123456789012345678901234567890");
  s.setString("empty", "");
  // 2147483648 does not fit an int, so the smallest int is written as -2147483647 - 1.
  s.setInt("currentLevel", -2147483647 - 1);
  s.setInt("floorCount", 2147483647);
  s.setFloat("volumeFX", 0.1f);
  s.setFloat("huge", std::numeric_limits<float>::infinity());
  // No save or flush: writes are visible before any commit.
  EXPECT_EQ(s.getString("totalCoins"), "000123456789012345678901234567890");
  EXPECT_TRUE(s.hasKey("empty"));
  // An empty text is a stored value, not an absence, so the fallback is not used.
  EXPECT_EQ(s.getString("empty", "fallback"), "");
  EXPECT_EQ(s.getInt("currentLevel"), -2147483647 - 1);
  EXPECT_EQ(s.getInt("floorCount", 2), 2147483647);
  EXPECT_EQ(s.getFloat("volumeFX", 1.0f), 0.1f);
  EXPECT_EQ(s.getFloat("huge", 0.0f), std::numeric_limits<float>::infinity());
}

TYPED_TEST(PreferenceStoreTest, AValueOfAnotherKindGivesTheFallback) {
  PreferenceStore& s = *this->store;
  s.setInt("rated", 1);
  // Kinds are not converted: the int 1 is neither the text "1" nor the float 1, while hasKey looks
  // at the key alone.
  EXPECT_EQ(s.getString("rated", "x"), "x");
  EXPECT_EQ(s.getFloat("rated", 0.5f), 0.5f);
  EXPECT_TRUE(s.hasKey("rated"));
  // A write of another kind replaces the value and its kind.
  s.setString("rated", "yes");
  EXPECT_EQ(s.getInt("rated", 9), 9);
  EXPECT_EQ(s.getString("rated"), "yes");
}

TYPED_TEST(PreferenceStoreTest, NaNIsNotStored) {
  PreferenceStore& s = *this->store;
  s.setFloat("volumeMusic", 0.0f);
  // The write is dropped as a whole: a key that has a value keeps it, here 0, and a new key is not
  // created.
  s.setFloat("volumeMusic", std::nanf(""));
  EXPECT_EQ(s.getFloat("volumeMusic", 1.0f), 0.0f);
  s.setFloat("fresh", std::nanf(""));
  EXPECT_FALSE(s.hasKey("fresh"));
  s.save();
  EXPECT_TRUE(s.flush());
}

TYPED_TEST(PreferenceStoreTest, EntriesAreOrderedByKeyWithValuesAsText) {
  PreferenceStore& s = *this->store;
  s.setString("usingVibarte", "True");
  s.setFloat("volumeFX", 0.1f);
  s.setInt("currentLevel", 12);
  auto entries = s.entries();
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].key, "currentLevel");
  EXPECT_EQ(entries[0].kind, PreferenceStore::Kind::Int);
  EXPECT_EQ(entries[0].value, "12");
  EXPECT_EQ(entries[1].key, "usingVibarte");
  EXPECT_EQ(entries[1].kind, PreferenceStore::Kind::Text);
  EXPECT_EQ(entries[1].value, "True");
  EXPECT_EQ(entries[2].key, "volumeFX");
  EXPECT_EQ(entries[2].kind, PreferenceStore::Kind::Float);
  // The text is 0.1, not the 0.100000001 that nine digits of this float would give.
  EXPECT_EQ(entries[2].value, "0.1");
}

TEST(MemoryPreferenceStore, CountsCommitsOnlyForAskedSaves) {
  MemoryPreferenceStore s;
  s.setInt("a", 1);
  EXPECT_FALSE(s.savePending());
  // A flush with no save pending succeeds without committing, so the written value alone leaves
  // the count at 0.
  EXPECT_TRUE(s.flush());
  EXPECT_EQ(s.commitCount(), 0);
  s.save();
  s.save();
  EXPECT_TRUE(s.savePending());
  EXPECT_TRUE(s.flush());
  EXPECT_TRUE(s.flush());
  // Two saves before a flush share one commit, and the second flush finds nothing pending, so the
  // count is 1.
  EXPECT_EQ(s.commitCount(), 1);
  EXPECT_FALSE(s.savePending());
}

}  // namespace
}  // namespace eb
