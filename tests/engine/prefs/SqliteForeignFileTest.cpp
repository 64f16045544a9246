// Save files that another tool or an attacker shaped: what runs or refuses on a write is never
// kept, a header that makes SQLite open the file read-only is rebuilt, and only the lock holder
// may start the save empty.
#include "engine/prefs/SqlitePreferenceStore.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace eb {
namespace {

namespace fs = std::filesystem;

class SqliteForeignFileTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_FALSE(dir.empty()); }
  // A save of two rows with sql run on it by another tool.
  void makeSave(const std::string& sql) {
    {
      auto store = SqlitePreferenceStore::open(path.string());
      ASSERT_NE(store, nullptr);
      store->setString("totalCoins", "1500");
      store->setInt("level", 3);
      ASSERT_TRUE(store->commitAll());
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.string().c_str(), &db), SQLITE_OK);
    char* message = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message), SQLITE_OK) << message;
    sqlite3_free(message);
    sqlite3_close(db);
  }
  std::unique_ptr<SqlitePreferenceStore> open() {
    return SqlitePreferenceStore::open(path.string(),
                                       [this](const std::string& line) { reports.push_back(line); });
  }
  static std::string rowsOf(const fs::path& file) {
    auto store = SqlitePreferenceStore::open(file.string(), {}, SqlitePreferenceStore::Access::ReadOnly);
    std::string out;
    for (const auto& e : store->entries()) out += e.key + "=" + e.value + ";";
    return out;
  }

  test::TempFolder folder{"eb-foreign"};
  fs::path dir = folder.path();
  fs::path path = dir / "prefs.db";
  std::vector<std::string> reports;
};

// Each would run or refuse on the game's next commit; the game rebuilds the file from its rows
// and keeps the original aside.
TEST_F(SqliteForeignFileTest, WhatRunsOrRefusesOnAWriteIsRebuiltAwayAndEveryRowKept) {
  struct Case {
    const char* what;
    const char* sql;
    const char* said;
  };
  const Case cases[] = {
      {"a trigger that deletes rows",
       "CREATE TRIGGER wipe AFTER UPDATE ON prefs BEGIN DELETE FROM prefs; END", "trigger \"wipe\""},
      {"a trigger that stops every save",
       "CREATE TRIGGER stop BEFORE UPDATE ON prefs BEGIN SELECT RAISE(ABORT, 'no'); END", "trigger \"stop\""},
      {"a trigger on an insert",
       "CREATE TRIGGER stop BEFORE INSERT ON prefs BEGIN SELECT RAISE(ABORT, 'no'); END", "trigger \"stop\""},
      {"a unique index on the values", "CREATE UNIQUE INDEX one_value ON prefs(value)",
       "index \"one_value\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    makeSave(c.sql);
    reports.clear();
    {
      auto store = open();
      ASSERT_NE(store, nullptr);
      ASSERT_EQ(reports.size(), 1u);
      EXPECT_NE(reports[0].find(c.said), std::string::npos) << reports[0];
      EXPECT_FALSE(store->movedAside().empty());
      EXPECT_TRUE(store->readOnly().empty());
      EXPECT_EQ(store->getString("totalCoins", ""), "1500");
      // Writes of a key the file holds, of a new key, and the same value twice all commit.
      store->setString("totalCoins", "1600");
      store->setInt("level", 1600);
      store->setString("fresh", "1600");
      EXPECT_TRUE(store->commitAll());
      store->setInt("level", 4);
      EXPECT_TRUE(store->commitAll());
    }
    EXPECT_EQ(rowsOf(path), "fresh=1600;level=4;totalCoins=1600;");
    reports.clear();
    auto again = open();
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(reports.empty()) << reports.front();
  }
}

TEST_F(SqliteForeignFileTest, AHeaderThatAsksForANewerWriterIsRebuiltNotLeftReadOnly) {
  makeSave("SELECT 1");
  {
    std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(18);
    f.put(static_cast<char>(122));
  }
  {
    auto store = open();
    ASSERT_NE(store, nullptr);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("write version 122"), std::string::npos) << reports[0];
    EXPECT_EQ(store->formatVersion(), SqlitePreferenceStore::kFormatVersion);
    EXPECT_EQ(store->getInt("level", 0), 3);
    store->setInt("level", 4);
    EXPECT_TRUE(store->commitAll());
  }
  EXPECT_EQ(rowsOf(path), "level=4;totalCoins=1500;");
}

TEST_F(SqliteForeignFileTest, StartingEmptyDeletesTheSaveOnlyUnderItsLock) {
  makeSave("SELECT 1");
  {
    auto game = open();
    ASSERT_NE(game, nullptr);
    reports.clear();
    auto second = SqlitePreferenceStore::open(
        path.string(), [this](const std::string& l) { reports.push_back(l); },
        SqlitePreferenceStore::Access::ReadWrite, SqlitePreferenceStore::Start::Empty);
    EXPECT_EQ(second, nullptr);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("in use"), std::string::npos) << reports[0];
    EXPECT_TRUE(fs::exists(path));
    EXPECT_TRUE(fs::exists(fs::path(path.string() + "-wal")));
  }
  EXPECT_EQ(rowsOf(path), "level=3;totalCoins=1500;");
  auto fresh = SqlitePreferenceStore::open(path.string(), {}, SqlitePreferenceStore::Access::ReadWrite,
                                           SqlitePreferenceStore::Start::Empty);
  ASSERT_NE(fresh, nullptr);
  EXPECT_TRUE(fresh->entries().empty());
}

}  // namespace
}  // namespace eb
