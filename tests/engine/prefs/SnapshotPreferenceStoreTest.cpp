/*
 * Checks a preference store that keeps all its rows as one JSON text in a TextStorage. Changes
 * stay in memory until save() marks them and flush() writes the whole text, so most tests call the
 * two in that order and then look into MapStorage. The later tests put damaged text in place
 * before open() and check that it is copied to another name before the store starts empty, or that
 * open() gives up when no copy can be made.
 */
#include "engine/prefs/SnapshotPreferenceStore.h"

#include "engine/prefs/PrefValue.h"
#include "engine/prefs/TextStorage.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace eb {
namespace {

// Storage in memory whose texts a test can plant and inspect directly. With refuse set, set()
// fails and changes nothing while get() still works; writes counts only the texts that were
// accepted.
class MapStorage : public TextStorage {
 public:
  std::optional<std::string> get(const std::string& name) const override {
    auto it = texts.find(name);
    if (it == texts.end()) return std::nullopt;
    return it->second;
  }
  bool set(const std::string& name, const std::string& text) override {
    if (refuse) return false;
    ++writes;
    texts[name] = text;
    return true;
  }
  std::map<std::string, std::string> texts;
  bool refuse = false;
  int writes = 0;
};

TEST(SnapshotPreferenceStoreTest, EveryKindSurvivesAReopen) {
  MapStorage storage;
  {
    // The block ends the first store before the second one opens, so the values can only come from
    // the stored text.
    auto store = SnapshotPreferenceStore::open(storage, "save");
    ASSERT_NE(store, nullptr);
    // Leading zeros and 22 digits would not survive a trip through a number, so this must be kept
    // as text.
    store->setString("totalCoins", "0012345678901234567890");
    store->setString("quote", "a \"b\"\n\u00e9");
    store->setInt("floorCount", -7);
    store->setFloat("music", 0.1f);
    store->save();
    ASSERT_TRUE(store->flush());
  }
  auto store = SnapshotPreferenceStore::open(storage, "save");
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->getString("totalCoins"), "0012345678901234567890");
  EXPECT_EQ(store->getString("quote"), "a \"b\"\n\u00e9");
  EXPECT_EQ(store->getInt("floorCount"), -7);
  // The default differs from the stored value, so a lost key would not pass. The comparison is
  // exact, which requires the written text to give back the same float.
  EXPECT_EQ(store->getFloat("music", 1.0f), 0.1f);
  EXPECT_EQ(store->getInt("music", 3), 3);  // kept as a float
  EXPECT_TRUE(store->keptAside().empty());
  EXPECT_FALSE(store->hasUncommitted());
}

TEST(SnapshotPreferenceStoreTest, TheTextIsTheOneLineDumpOfItsDocument) {
  // Keys and values that are written as they are and ones the serializer must escape or mend.
  const std::vector<std::pair<std::string, std::string>> rows = {
      {"plain", "1000000000"},
      {"buildingDatas", R"({"Items":[{"buidingDatas":[{"CurrentLevel":1}]}]})"},
      {"back\\slash", "tab\there, line\nend, bell\x07, delete\x7f"},
      {"accent \u00e9", "\u00e9\u6f22\U0001F600"},
      {"broken", std::string("a\xff\xc3(b\0c", 7)},
      {"", ""},
  };
  MapStorage storage;
  auto store = SnapshotPreferenceStore::open(storage, "save");
  ASSERT_NE(store, nullptr);
  nlohmann::json expected;
  expected["prefs"] = nlohmann::json::array();
  // An empty store still writes its list, as {"prefs":[]}.
  EXPECT_EQ(store->toText(), expected.dump());
  for (const auto& [key, value] : rows) store->setString(key, value);
  store->setInt("count", -3);
  // Rows are taken in the order entries() gives them, so the test demands the same order in the
  // text without fixing which one it is. Values are text for every kind.
  for (const PreferenceStore::Entry& e : store->entries())
    expected["prefs"].push_back({e.key, PrefValue::kindName(e.kind), e.value});
  // Same one-line form as a plain dump(), except that broken UTF-8 is replaced with U+FFFD. With
  // the default handler the "broken" row would throw.
  EXPECT_EQ(store->toText(), expected.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

TEST(SnapshotPreferenceStoreTest, WritesOnlyAtAFlushWithASavePending) {
  MapStorage storage;
  auto store = SnapshotPreferenceStore::open(storage, "save");
  store->setInt("a", 1);
  // Having nothing to write counts as success, so true does not mean that a write took place.
  EXPECT_TRUE(store->flush());
  EXPECT_EQ(storage.writes, 0);  // written, never saved
  store->save();
  store->setInt("a", 2);  // later writes of the same frame go along
  EXPECT_TRUE(store->flush());
  // The first flush used up the pending save, so this one writes nothing and the count stays at 1.
  EXPECT_TRUE(store->flush());
  EXPECT_EQ(storage.writes, 1);
  EXPECT_EQ(storage.texts["save"], R"({"prefs":[["a","int","2"]]})");
}

TEST(SnapshotPreferenceStoreTest, ARefusedWriteStaysPendingForTheNextFlush) {
  MapStorage storage;
  auto store = SnapshotPreferenceStore::open(storage, "save");
  store->setString("k", "v");
  store->save();
  storage.refuse = true;
  // The failure must not clear the pending mark: the flush after it succeeds without another
  // save().
  EXPECT_FALSE(store->flush());
  EXPECT_FALSE(storage.get("save"));
  storage.refuse = false;
  EXPECT_TRUE(store->flush());
  EXPECT_EQ(storage.texts["save"], R"({"prefs":[["k","text","v"]]})");
}

TEST(SnapshotPreferenceStoreTest, AnUnreadableTextStartsEmptyAndIsKeptAside) {
  const char* texts[] = {
      "",
      "not json",
      R"({"prefs":[["a","int","1"]])",             // cut short
      R"([["a","int","1"]])",                      // another shape
      R"({"prefs":{"a":1}})",                      // rows not a list
      R"({"prefs":[["a","int"]]})",                // a row too short
      R"({"prefs":[["a","int",1]]})",              // the value not as text
      R"({"prefs":[["a","double","1"]]})",         // unknown kind
      R"({"prefs":[["a","int","1.5"]]})",          // not an int
      R"({"prefs":[["a","int","99999999999"]]})",  // out of range
      R"({"prefs":[["a","float","nan"]]})",        // not finite
      R"({"prefs":[["good","int","1"],["bad","int","x"]]})",
  };
  for (const char* text : texts) {
    MapStorage storage;
    storage.texts["save"] = text;
    std::string reported;
    auto store = SnapshotPreferenceStore::open(storage, "save", [&](const std::string& m) { reported = m; });
    ASSERT_NE(store, nullptr) << text;
    // No row is rescued from a damaged text. In the last one the row "good" is valid, but the bad
    // row after it makes the whole text unreadable.
    EXPECT_TRUE(store->entries().empty()) << text;
    EXPECT_EQ(store->keptAside(), "save.unreadable") << text;
    EXPECT_EQ(storage.texts["save.unreadable"], text);
    EXPECT_NE(reported.find("save.unreadable"), std::string::npos) << reported;
    // The next save replaces the bad text; the kept copy stays.
    store->setInt("floorCount", 1);
    store->save();
    EXPECT_TRUE(store->flush());
    EXPECT_EQ(storage.texts["save"], R"({"prefs":[["floorCount","int","1"]]})");
    EXPECT_EQ(storage.texts["save.unreadable"], text);
  }
}

TEST(SnapshotPreferenceStoreTest, EarlierKeptCopiesAreNotOverwritten) {
  MapStorage storage;
  storage.texts["save.unreadable"] = "first";
  storage.texts["save.unreadable-2"] = "second";
  storage.texts["save"] = "third";
  // The copy takes the first free name: "save.unreadable" and "save.unreadable-2" are in use, so
  // it goes to "save.unreadable-3".
  auto store = SnapshotPreferenceStore::open(storage, "save");
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->keptAside(), "save.unreadable-3");
  EXPECT_EQ(storage.texts["save.unreadable"], "first");
  EXPECT_EQ(storage.texts["save.unreadable-2"], "second");
  EXPECT_EQ(storage.texts["save.unreadable-3"], "third");
}

TEST(SnapshotPreferenceStoreTest, ATextThatCannotBeKeptAsideIsLeftAlone) {
  MapStorage storage;
  storage.texts["save"] = "garbage";
  storage.refuse = true;
  std::string reported;
  auto store = SnapshotPreferenceStore::open(storage, "save", [&](const std::string& m) { reported = m; });
  // With no copy made, a store that started empty would replace the only text at its next save, so
  // open() returns none.
  EXPECT_EQ(store, nullptr);
  EXPECT_EQ(storage.texts["save"], "garbage");
  EXPECT_NE(reported.find("left untouched"), std::string::npos);
}

}  // namespace
}  // namespace eb
