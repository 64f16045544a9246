/*
 * Checks the rotating copies that SqliteBackups makes of an open preference store. Each test gets
 * its own temporary folder with a real database; makeCopy() writes a copy of the committed rows
 * into the "backups" folder beside it, then removes the oldest copies beyond five. A copy's name
 * holds a time stamp and a running number, and the tests show that the number decides the age, so
 * a clock set back cannot push out the newest copy.
 */
#include "engine/prefs/SqliteBackups.h"

#include "engine/prefs/SqlitePreferenceStore.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace eb {
namespace {

namespace fs = std::filesystem;

class SqliteBackupsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "eb-backups-XXXXXX").string();
    // mkdtemp replaces the X's in the buffer itself, so afterwards pattern holds the real folder
    // name.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    store = SqlitePreferenceStore::open((dir / "prefs.db").string());
    ASSERT_NE(store, nullptr);
  }
  void TearDown() override {
    // The database is closed before its folder is deleted.
    store.reset();
    // With an error code, a failed removal does not throw out of the teardown.
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  fs::path dir;
  std::unique_ptr<SqlitePreferenceStore> store;
};

// 2026-12-24 10:00:00 UTC and the hours after it.
constexpr std::time_t kMorning = 1798106400;

TEST_F(SqliteBackupsTest, KeepsTheNewestFiveAndDropsTheOldest) {
  SqliteBackups backups(*store);
  EXPECT_EQ(backups.folder(), (dir / "backups").string());
  std::string why;
  for (int hour = 0; hour < 5; ++hour) ASSERT_TRUE(backups.makeCopy(kMorning + hour * 3600, why)) << why;
  ASSERT_EQ(backups.copies().size(), 5u);
  EXPECT_EQ(backups.copies().front(), "prefs-20261224-100000-1.db");

  // The sixth copy pushes out number 1, so the list now starts with number 2 from 11:00.
  ASSERT_TRUE(backups.makeCopy(kMorning + 5 * 3600, why)) << why;
  EXPECT_EQ(backups.copies(),
            (std::vector<std::string>{"prefs-20261224-110000-2.db", "prefs-20261224-120000-3.db",
                                      "prefs-20261224-130000-4.db", "prefs-20261224-140000-5.db",
                                      "prefs-20261224-150000-6.db"}));
  // Nothing else is left in the folder: no temporary file, no journal.
  std::size_t files = 0;
  for (const auto& e : fs::directory_iterator(dir / "backups")) files += e.is_regular_file() ? 1 : 0;
  EXPECT_EQ(files, 5u);
}

TEST_F(SqliteBackupsTest, ACopyOpensAsASaveWithTheCommittedRows) {
  store->setString("name", "Rose Court");
  store->setInt("coins", 1234);
  store->setFloat("volume", 0.25f);
  store->save();
  ASSERT_TRUE(store->flush());
  // Written but never saved: not part of the copy.
  store->setInt("unsaved", 7);

  SqliteBackups backups(*store);
  std::string why;
  ASSERT_TRUE(backups.makeCopy(kMorning, why)) << why;
  ASSERT_EQ(backups.copies().size(), 1u);

  std::vector<std::string> reports;
  // Opened the way a normal save is, so the checks below also show that the copy needs no repair,
  // is not held read-only and has the current format.
  auto copy = SqlitePreferenceStore::open((dir / "backups" / backups.copies().front()).string(),
                                          [&reports](const std::string& m) { reports.push_back(m); });
  ASSERT_NE(copy, nullptr);
  // The text after << is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(reports.empty()) << reports.front();
  EXPECT_TRUE(copy->readOnly().empty());
  EXPECT_EQ(copy->formatVersion(), SqlitePreferenceStore::kFormatVersion);
  EXPECT_TRUE(copy->movedAside().empty());
  EXPECT_EQ(copy->getString("name", ""), "Rose Court");
  EXPECT_EQ(copy->getInt("coins", 0), 1234);
  EXPECT_FLOAT_EQ(copy->getFloat("volume", 0.0f), 0.25f);
  EXPECT_FALSE(copy->hasKey("unsaved"));
  // The three rows are name, coins and volume.
  EXPECT_EQ(copy->entries().size(), 3u);
}

// The coins in each copy, oldest copy first.
std::vector<int> coinsInCopies(const fs::path& folder, const std::vector<std::string>& names) {
  std::vector<int> out;
  for (const std::string& n : names) {
    auto copy =
        SqlitePreferenceStore::open((folder / n).string(), {}, SqlitePreferenceStore::Access::ReadOnly);
    // A missing value shows up as -1 and a copy that cannot be opened as -2, so either stands out
    // in the compared list.
    out.push_back(copy ? copy->getInt("coins", -1) : -2);
  }
  return out;
}

TEST_F(SqliteBackupsTest, TheCopyJustMadeIsKeptWhateverTheClockSays) {
  SqliteBackups backups(*store);
  std::string why;
  // Five copies made while the clock ran a day ahead, then the clock set back, then two copies
  // in one second.
  int coins = 0;
  // Counts coins up by one for each copy, so the value inside tells which copy it is. The commit
  // comes first because a copy holds only committed rows.
  const auto copyAt = [&](std::time_t when) {
    store->setInt("coins", ++coins);
    ASSERT_TRUE(store->commitAll());
    ASSERT_TRUE(backups.makeCopy(when, why)) << why;
  };
  for (int hour = 0; hour < 5; ++hour) copyAt(kMorning + 86400 + hour * 3600);
  // By its stamp this sixth copy is a day older than the other five and would be the first to go.
  // Its number makes it the newest, so the first copy is dropped and 2 to 6 remain.
  copyAt(kMorning);
  EXPECT_EQ(coinsInCopies(backups.folder(), backups.copies()), (std::vector<int>{2, 3, 4, 5, 6}));
  copyAt(kMorning + 1);
  // Same second as the copy before, so only the running number keeps the two names apart.
  copyAt(kMorning + 1);
  EXPECT_EQ(coinsInCopies(backups.folder(), backups.copies()), (std::vector<int>{4, 5, 6, 7, 8}));
}

TEST_F(SqliteBackupsTest, CopiesOfEveryNameFormAreOrderedAndOtherNamesLeftAlone) {
  const fs::path folder = dir / "backups";
  fs::create_directories(folder);
  // Copies named before they were numbered come first, by stamp; short or odd names are not
  // copies, and what a killed copy or restore left is cleared by the next copy.
  const std::vector<std::string> kept = {
      "prefs-1.db", "prefs-20261224-1000.db", "prefs-2026122a-100000.db", "prefs-20261224-100000-01.db",
      "notes.part", "other.db.part"};
  // Leftovers are recognised by the copy name in front as well as by the ending, including
  // SQLite's journal and wal files. That is why "other.db.part" is among the names that stay.
  const std::vector<std::string> stale = {
      "prefs-20261224-100000-3.db.part", "prefs-20261224-100000-3.db.part-journal",
      "prefs-20261224-100000.db.restoring", "prefs-20261224-100000.db.restoring-wal"};
  for (const auto& n : kept) std::ofstream(folder / n) << "x";
  for (const auto& n : stale) std::ofstream(folder / n) << "x";
  std::string why;
  {
    // Makes a real database to rename. Once it has lost its number, no numbered copy is left and
    // the next one starts at 1 again.
    SqliteBackups legacy(*store);
    ASSERT_TRUE(legacy.makeCopy(kMorning, why)) << why;
  }
  fs::rename(folder / "prefs-20261224-100000-1.db", folder / "prefs-20261225-100000.db");
  fs::copy_file(folder / "prefs-20261225-100000.db", folder / "prefs-20261224-090000.db");

  SqliteBackups backups(*store);
  // Stamped a day or more before both older copies, yet it is listed last, because numbered copies
  // come after those without a number.
  ASSERT_TRUE(backups.makeCopy(kMorning - 86400, why)) << why;
  EXPECT_EQ(backups.copies(),
            (std::vector<std::string>{"prefs-20261224-090000.db", "prefs-20261225-100000.db",
                                      "prefs-20261223-100000-1.db"}));
  for (const auto& n : kept) EXPECT_TRUE(fs::exists(folder / n)) << n;
  for (const auto& n : stale) EXPECT_FALSE(fs::exists(folder / n)) << n;
}

TEST_F(SqliteBackupsTest, AFolderThatCannotBeMadeFailsWithItsReason) {
  // A file where the folder should be.
  { std::ofstream(dir / "backups") << "x"; }
  SqliteBackups backups(*store);
  std::string why;
  // A folder that cannot be made is reported by the return value and a reason that names it, not
  // by an exception.
  EXPECT_FALSE(backups.makeCopy(kMorning, why));
  EXPECT_NE(why.find("backups"), std::string::npos) << why;
}

}  // namespace
}  // namespace eb
