/*
 * Runs the prefs command against a memory store and checks its exit code, its two output streams
 * and what is left in the store. The helper run() captures both streams, and the tests then ask
 * the store for its values and its commit count. Exit code 0 means done, 1 means that the key is
 * absent, and 2 means wrong usage, which must leave the store untouched.
 */
#include "engine/prefs/PrefsCommand.h"

#include "engine/prefs/MemoryPreferenceStore.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace eb {
namespace {

struct Outcome {
  int code;
  std::string out;
  std::string err;
};

Outcome run(PreferenceStore& store, const std::vector<std::string>& args) {
  std::ostringstream out;
  std::ostringstream err;
  int code = runPrefsCommand(store, args, out, err);
  return {code, out.str(), err.str()};
}

TEST(PrefsCommand, ListsEveryEntryOnePerLine) {
  MemoryPreferenceStore store;
  store.setString("buildingDatas", "{\"Items\":[]}\nsecond line\tand a tab");
  store.setInt("currentLevel", 7);
  store.setFloat("volumeFX", 0.25f);
  Outcome r = run(store, {"list"});
  EXPECT_EQ(r.code, 0);
  // A newline or tab inside a value is printed as a backslash and a letter, so each entry stays on
  // one line and a real tab only separates fields.
  EXPECT_EQ(r.out,
            "buildingDatas\ttext\t{\"Items\":[]}\\nsecond line\\tand a tab\n"
            "currentLevel\tint\t7\n"
            "volumeFX\tfloat\t0.25\n");
  EXPECT_EQ(r.err, "");
  // The leading word "prefs" may be given or left out.
  EXPECT_EQ(run(store, {"prefs", "list"}).out, r.out);
}

TEST(PrefsCommand, GetPrintsTheValueOrFailsForAnAbsentKey) {
  MemoryPreferenceStore store;
  store.setString("totalCoins", "0042");
  Outcome found = run(store, {"get", "totalCoins"});
  EXPECT_EQ(found.code, 0);
  EXPECT_EQ(found.out, "0042\n");
  Outcome absent = run(store, {"get", "totalGems"});
  EXPECT_EQ(absent.code, 1);
  EXPECT_EQ(absent.out, "");
  EXPECT_NE(absent.err.find("totalGems"), std::string::npos);
}

TEST(PrefsCommand, SetStoresEachKindAndCommits) {
  MemoryPreferenceStore store;
  EXPECT_EQ(run(store, {"set", "usingVibarte", "text", "False"}).code, 0);
  EXPECT_EQ(run(store, {"set", "currentLevel", "int", "-12"}).code, 0);
  EXPECT_EQ(run(store, {"prefs", "set", "volumeMusic", "float", "0.5"}).code, 0);
  EXPECT_EQ(store.getString("usingVibarte"), "False");
  EXPECT_EQ(store.getInt("currentLevel"), -12);
  EXPECT_EQ(store.getFloat("volumeMusic", 1.0f), 0.5f);
  // Each set saves and flushes by itself, so three runs make three commits and leave none pending.
  EXPECT_EQ(store.commitCount(), 3);
  EXPECT_FALSE(store.savePending());
}

TEST(PrefsCommand, BadUseIsAUsageErrorAndChangesNothing) {
  // 2147483648 is one above the largest int, and 1e39 is beyond the float range, which ends near
  // 3.4e38. Infinity is refused here although the store itself accepts it through setFloat. Kind
  // names are matched by case, so INT is unknown.
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"prefs"},
      {"delete", "totalCoins"},
      {"list", "extra"},
      {"get"},
      {"get", "a", "b"},
      {"set", "k", "int"},
      {"set", "k", "int", "1", "2"},
      {"set", "k", "bool", "1"},
      {"set", "k", "INT", "1"},
      {"set", "k", "int", ""},
      {"set", "k", "int", "1.5"},
      {"set", "k", "int", " 1"},
      {"set", "k", "int", "12abc"},
      {"set", "k", "int", "2147483648"},
      {"set", "k", "float", "nan"},
      {"set", "k", "float", "inf"},
      {"set", "k", "float", "1e39"},
      {"set", "k", "float", "0.5x"},
  };
  for (const auto& args : cases) {
    std::string joined;
    for (const auto& a : args) joined += "[" + a + "]";
    SCOPED_TRACE(joined);
    // A new store for each case, so that a write or commit can only come from the arguments under
    // test.
    MemoryPreferenceStore store;
    Outcome r = run(store, args);
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("usage: estateblock prefs"), std::string::npos) << r.err;
    EXPECT_TRUE(store.entries().empty());
    EXPECT_EQ(store.commitCount(), 0);
  }
}

}  // namespace
}  // namespace eb
