/*
 * Exercises the store against real files in a temporary folder and checks the result from outside,
 * through a plain SQLite connection or the raw bytes on disk. The common path is to set values,
 * ask for a commit with save(), carry it out with flush(), then close, reopen and compare. Other
 * tests first shape the file by hand and then expect the store to refuse it, open it read-only, or
 * rebuild it and keep the old one under a ".corrupt-" name. The fixture's open() gathers the
 * store's messages in one list, so tests can check how often something was said as well as what.
 * Only one writer may hold the path at a time, so a test has to close its store before it opens
 * the next. Two tests fork a child, to drop privileges or to be killed in mid-write.
 */
#include "engine/prefs/SqlitePreferenceStore.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace eb {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty string, not an error. Comparing with a non-empty
// original therefore also proves that the file exists.
std::string readBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The stream closes on return, so the bytes have left it before the caller opens the path with
// SQLite. An empty string leaves a file of 0 bytes.
void writeBytes(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// Another tool's view of the file: plain SQLite, no store in between.
class RawDb {
 public:
  // sqlite3_open creates a missing database, which lets tests lay out a file of their own before
  // the store first sees it.
  explicit RawDb(const fs::path& p) { sqlite3_open(p.string().c_str(), &db_); }
  ~RawDb() { sqlite3_close(db_); }
  RawDb(const RawDb&) = delete;
  RawDb& operator=(const RawDb&) = delete;
  // Takes several statements separated by semicolons. A failed assertion returns from this helper
  // only, and the calling test goes on.
  void exec(const std::string& sql) {
    char* message = nullptr;
    ASSERT_EQ(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message), SQLITE_OK) << message;
  }
  // Every row of the query, its columns joined by "|".
  std::vector<std::string> rows(const std::string& sql) {
    std::vector<std::string> out;
    sqlite3_stmt* s = nullptr;
    // An error comes back as a row, so a bad query shows its message in the failed comparison
    // instead of passing for an empty result.
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &s, nullptr) != SQLITE_OK)
      return {"error: " + std::string(sqlite3_errmsg(db_))};
    while (sqlite3_step(s) == SQLITE_ROW) {
      std::string row;
      for (int c = 0; c < sqlite3_column_count(s); ++c) {
        if (c > 0) row += "|";
        // SQLite converts numbers to text here, so an integer 3 and a text "3" look alike; queries
        // that care select typeof(value) as well. The text is read as a C string and ends at its
        // first zero byte.
        const unsigned char* t = sqlite3_column_text(s, c);
        row += t == nullptr ? "NULL" : reinterpret_cast<const char*>(t);
      }
      out.push_back(row);
    }
    // Ends the read, so a RawDb kept open across a flush sees the newly committed rows on its next
    // query.
    sqlite3_finalize(s);
    return out;
  }

 private:
  sqlite3* db_ = nullptr;
};

// GoogleTest builds a new fixture for each test, so folder and reports start fresh. Stores are
// locals of the test body and die before the fixture does, which the callback in open() needs
// because it captures this.
class SqlitePreferenceStoreTest : public ::testing::Test {
 protected:
  // With an empty dir, path would be a plain "prefs.db" in the working directory. A fatal failure
  // here keeps the test body from running on it.
  void SetUp() override { ASSERT_FALSE(dir.empty()); }
  std::unique_ptr<SqlitePreferenceStore> open() {
    return SqlitePreferenceStore::open(path.string(),
                                       [this](const std::string& line) { reports.push_back(line); });
  }
  // Also returns the "-wal" and "-shm" companions of a moved file, since their names contain the
  // same marker. Sorted because directory order is unspecified.
  std::vector<fs::path> asideFiles() const {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(dir))
      if (e.path().filename().string().find(".corrupt-") != std::string::npos) out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
  }

  // Members are initialised in the order they are declared: dir reads folder, and path reads dir.
  test::TempFolder folder{"eb-prefs"};
  fs::path dir = folder.path();
  fs::path path = dir / "prefs.db";
  std::vector<std::string> reports;
};

TEST_F(SqlitePreferenceStoreTest, FlushCommitsAskedSavesInATableOtherToolsCanRead) {
  auto store = open();
  ASSERT_NE(store, nullptr);
  store->setString("totalCoins", "100");
  store->setInt("currentLevel", 3);
  store->setFloat("volumeFX", 0.5f);
  // Returns true although nothing was written: having no save to carry out is not a failure.
  ASSERT_TRUE(store->flush());
  RawDb raw(path);
  EXPECT_TRUE(raw.rows("SELECT * FROM prefs").empty()) << "flush without a save committed";

  store->save();
  // These writes come after save() and are still committed. The flush takes the values as they
  // stand when it runs, so the row holds 99, the last i, and not the 100 that was set when the
  // save was asked for.
  for (int i = 0; i < 100; ++i) store->setString("totalCoins", std::to_string(i));
  ASSERT_TRUE(store->flush());
  // typeof shows that each value is stored in its own SQLite type, not as text. 0.5 is exact in
  // binary, so it prints unchanged.
  EXPECT_EQ(raw.rows("SELECT key, kind, typeof(value), value FROM prefs ORDER BY key"),
            (std::vector<std::string>{"currentLevel|int|integer|3", "totalCoins|text|text|99",
                                      "volumeFX|float|real|0.5"}));
  // WAL mode is recorded in the database file, so a connection that never asked for it reports it
  // too.
  EXPECT_EQ(raw.rows("PRAGMA journal_mode"), std::vector<std::string>{"wal"});
  auto schema = raw.rows("SELECT sql FROM sqlite_master WHERE name = 'prefs'");
  ASSERT_EQ(schema.size(), 1u);
  EXPECT_NE(schema[0].find("CHECK (kind IN ('text','int','float'))"), std::string::npos) << schema[0];

  // The save was consumed: later writes wait for the next one.
  store->setInt("currentLevel", 4);
  ASSERT_TRUE(store->flush());
  EXPECT_EQ(raw.rows("SELECT value FROM prefs WHERE key = 'currentLevel'"), std::vector<std::string>{"3"});
  EXPECT_TRUE(reports.empty());
}

TEST_F(SqlitePreferenceStoreTest, LaterCommitsRewriteHeldRowsAndWriteBackOnesAnotherToolRemoved) {
  auto store = open();
  ASSERT_NE(store, nullptr);
  store->setString("totalCoins", "100");
  store->setInt("currentLevel", 3);
  store->save();
  ASSERT_TRUE(store->flush());
  RawDb raw(path);
  // Deleted behind the open store's back: it loaded and wrote this key, but the row is gone. A
  // commit that only updated existing rows would change none here and lose the later 4.
  raw.exec("DELETE FROM prefs WHERE key = 'currentLevel'");

  store->setFloat("totalCoins", 2.5f);    // another kind under a key the file holds
  store->setInt("currentLevel", 4);       // a key whose row is gone
  store->setString("lastTimeEarn", "7");  // a key new to the file
  store->save();
  ASSERT_TRUE(store->flush());
  EXPECT_EQ(raw.rows("SELECT key, kind, typeof(value), value FROM prefs ORDER BY key"),
            (std::vector<std::string>{"currentLevel|int|integer|4", "lastTimeEarn|text|text|7",
                                      "totalCoins|float|real|2.5"}));
  EXPECT_TRUE(reports.empty());
}

TEST_F(SqlitePreferenceStoreTest, AFailedCommitKeepsTheWritesAndRetries) {
  auto store = open();
  ASSERT_NE(store, nullptr);
  RawDb other(path);
  // IMMEDIATE takes the write lock at once; a plain BEGIN would wait for the first write and block
  // nobody yet.
  other.exec("BEGIN IMMEDIATE");  // another tool holds the write lock
  store->setString("totalCoins", "500");
  store->save();
  EXPECT_FALSE(store->flush());
  store->setInt("currentLevel", 2);
  // There was no new save() before this flush, yet it tries and fails again: a save that could not
  // be carried out stays asked for.
  EXPECT_FALSE(store->flush());
  ASSERT_EQ(reports.size(), 1u) << "a failing save is reported once, not every frame";
  EXPECT_NE(reports[0].find("could not save"), std::string::npos) << reports[0];
  EXPECT_EQ(store->getString("totalCoins"), "500");
  other.exec("COMMIT");

  // Again without a new save(). The retry commits the 500 from before the first failure and also
  // the level set between the two attempts.
  ASSERT_TRUE(store->flush());
  EXPECT_EQ(other.rows("SELECT key, value FROM prefs ORDER BY key"),
            (std::vector<std::string>{"currentLevel|2", "totalCoins|500"}));
}

TEST_F(SqlitePreferenceStoreTest, ReopenFindsCommittedAndCleanlyClosedValues) {
  // Neither "new" nor "folder" exists at this point.
  path = dir / "new" / "folder" / "prefs.db";  // folders are made as needed
  {
    auto store = open();
    ASSERT_NE(store, nullptr);
    store->setString("lastTimeEarn", "-8584000000000000000");
    store->setInt("floorCount", 5);
    // 0.1f has no exact binary form, but widening a float to SQLite's 8-byte real and narrowing it
    // again gives the same float, so the exact comparison below holds.
    store->setFloat("volumeMusic", 0.1f);
    // The length is passed because a plain C string would end at the zero byte and keep only "a".
    store->setString("text", std::string("a\0b\n", 4));
    store->save();
    ASSERT_TRUE(store->flush());
    store->setInt("tutorial1", 1);  // never saved: a clean close still keeps it
  }
  auto store = open();
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->getString("lastTimeEarn"), "-8584000000000000000");
  EXPECT_EQ(store->getInt("floorCount", 2), 5);
  EXPECT_EQ(store->getFloat("volumeMusic", 1.0f), 0.1f);
  EXPECT_EQ(store->getString("text"), std::string("a\0b\n", 4));
  EXPECT_EQ(store->getInt("tutorial1"), 1);
  EXPECT_TRUE(store->movedAside().empty());
  EXPECT_TRUE(reports.empty());
}

TEST_F(SqlitePreferenceStoreTest, AnEmptyFileIsANewStore) {
  // SQLite takes a file of 0 bytes for a new, empty database. There is no "-wal" beside it, so
  // nothing could be lost and nothing is moved aside.
  writeBytes(path, "");
  auto store = open();
  ASSERT_NE(store, nullptr);
  EXPECT_TRUE(store->movedAside().empty());
  EXPECT_TRUE(asideFiles().empty());
  store->setInt("a", 1);
  store->save();
  EXPECT_TRUE(store->flush());
}

TEST_F(SqlitePreferenceStoreTest, ANewFileRecordsTheFormatAndAnOlderOneIsBroughtUpToIt) {
  {
    auto store = open();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->formatVersion(), SqlitePreferenceStore::kFormatVersion);
  }
  // user_version is an integer in the SQLite header that stays 0 until someone sets it. The
  // temporary connection closes at the end of this statement, before the file is removed.
  EXPECT_EQ(RawDb(path).rows("PRAGMA user_version"), std::vector<std::string>{"1"});

  // A file made before the format was recorded: same layout, version 0.
  fs::remove(path);
  {
    RawDb raw(path);
    raw.exec(
        "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL CHECK (kind IN ('text','int','float')), "
        "value NOT NULL); INSERT INTO prefs VALUES('totalCoins', 'text', '750')");
  }
  auto store = open();
  ASSERT_NE(store, nullptr);
  // Tells what the file said when it was opened, not what it says now: the query below already
  // finds 1, before any save was asked for.
  EXPECT_EQ(store->formatVersion(), 0);
  EXPECT_TRUE(store->readOnly().empty());
  EXPECT_TRUE(store->movedAside().empty());
  EXPECT_EQ(store->getString("totalCoins"), "750");
  EXPECT_EQ(RawDb(path).rows("PRAGMA user_version"), std::vector<std::string>{"1"});
  store->setInt("floorCount", 2);
  store->save();
  EXPECT_TRUE(store->flush());
  EXPECT_TRUE(reports.empty());
}

TEST_F(SqlitePreferenceStoreTest, AFileOfANewerOrUnknownFormatIsReadButNeverWritten) {
  struct Case {
    const char* name;
    const char* sql;
    int version;
    std::vector<std::string> readable;  // key=value
    const char* says;
  };
  const char* ourTable =
      "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL CHECK (kind IN ('text','int','float')), "
      "value NOT NULL); INSERT INTO prefs VALUES('totalCoins', 'text', '900');";
  // Version 2 or 7 is above the store's own and -1 is below anything it writes. Rows are still
  // read where the table has the known layout; with other columns, or no prefs table, the entries
  // stay empty.
  const std::vector<Case> cases = {
      {"newer, rows as ours", ourTable, 2, {"totalCoins=900"}, "newer version"},
      {"newer, another layout",
       "CREATE TABLE prefs(key TEXT, value BLOB, owner TEXT);",
       7,
       {},
       "not readable"},
      {"newer, no prefs table", "CREATE TABLE saves(slot INTEGER);", 2, {}, "newer version"},
      {"a version never written", ourTable, -1, {"totalCoins=900"}, "-1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const auto& e : fs::directory_iterator(dir)) fs::remove_all(e.path());
    {
      RawDb raw(path);
      raw.exec(std::string(c.sql) + "PRAGMA user_version = " + std::to_string(c.version));
    }
    const std::string original = readBytes(path);
    {
      auto store = open();
      ASSERT_NE(store, nullptr);
      EXPECT_EQ(store->formatVersion(), c.version);
      EXPECT_NE(store->readOnly().find(c.says), std::string::npos) << store->readOnly();
      std::vector<std::string> read;
      for (const auto& e : store->entries()) read.push_back(e.key + "=" + e.value);
      EXPECT_EQ(read, c.readable);
      // The setter itself is not refused; the refusal comes when the value is to be written, from
      // flush() as well as commitAll().
      store->setString("totalCoins", "1");
      store->save();
      EXPECT_FALSE(store->flush());
      EXPECT_FALSE(store->commitAll());
    }
    // Compared after the store has closed, because closing a writable store commits pending writes
    // and this one still holds totalCoins=1.
    EXPECT_EQ(readBytes(path), original) << "nothing may be written over it";
    EXPECT_TRUE(asideFiles().empty());
    EXPECT_EQ(RawDb(path).rows("PRAGMA user_version"), std::vector<std::string>{std::to_string(c.version)});
  }
  // Being read-only is told through readOnly() and not through the report callback.
  EXPECT_TRUE(reports.empty()) << "the caller decides what to say";
}

TEST_F(SqlitePreferenceStoreTest, APathThatCannotBeOpenedIsReportedAndLeftAlone) {
  fs::create_directories(path);  // a folder where the file should be
  fs::path inside = path / "keep.txt";
  writeBytes(inside, "mine");
  // The result is null. A folder is not treated like a damaged file, which would be moved aside
  // and replaced by an empty store.
  EXPECT_EQ(open(), nullptr);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_NE(reports[0].find("cannot open"), std::string::npos) << reports[0];
  EXPECT_EQ(readBytes(inside), "mine");
  EXPECT_TRUE(asideFiles().empty());
}

// Writes a store of many rows through the store itself, then closes it.
void fillStore(const fs::path& p, int rows) {
  // The store closes on return, so the cases below cut a file that nobody has open.
  auto store = SqlitePreferenceStore::open(p.string());
  ASSERT_NE(store, nullptr);
  for (int i = 0; i < rows; ++i) store->setString("key" + std::to_string(i), std::string(200, 'v'));
  store->save();
  ASSERT_TRUE(store->flush());
}

TEST_F(SqlitePreferenceStoreTest, ABadFileIsMovedAsideAndTheStoreStartsEmpty) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> make;
    bool withWal = false;
  };
  // All of these count as unusable and none yields a single row. Those that are valid databases
  // have user_version 0; with a higher number the store would leave them in place and open them
  // read-only, as an earlier test checks.
  const std::vector<Case> cases = {
      {"garbage bytes", [](const fs::path& p) { writeBytes(p, std::string(8192, '\x5a')); }},
      {"garbage with a wal",
       [](const fs::path& p) {
         writeBytes(p, "not a database, just some text\n");
         writeBytes(p.string() + "-wal", std::string(100, '\x01'));
       },
       true},
      {"truncated database",
       [](const fs::path& p) {
         fillStore(p, 400);
         // 400 values of 200 bytes are 80,000 bytes before any overhead, so cutting the file in
         // half removes whole pages while the header at its start stays intact.
         fs::resize_file(p, fs::file_size(p) / 2);
       }},
      {"truncated inside the header",
       [](const fs::path& p) {
         fillStore(p, 10);
         // The SQLite header takes 100 bytes, so at 60 the file ends inside it.
         fs::resize_file(p, 60);
       }},
      {"wrong schema",
       [](const fs::path& p) {
         RawDb raw(p);
         // A healthy database with a table of the right name but without the kind column.
         raw.exec("CREATE TABLE prefs(key TEXT PRIMARY KEY, value TEXT); INSERT INTO prefs VALUES('a', 'b')");
       }},
      {"another program's database",
       [](const fs::path& p) {
         RawDb raw(p);
         raw.exec("CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('x', 1)");
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const auto& e : fs::directory_iterator(dir)) fs::remove_all(e.path());
    reports.clear();
    c.make(path);
    // Read before the open, which moves the file away from this path.
    std::string original = readBytes(path);
    std::string originalWal = c.withWal ? readBytes(path.string() + "-wal") : "";

    auto store = open();
    ASSERT_NE(store, nullptr) << (reports.empty() ? "" : reports.back());
    EXPECT_TRUE(store->entries().empty());
    ASSERT_FALSE(store->movedAside().empty());
    fs::path aside = store->movedAside();
    EXPECT_EQ(aside.parent_path(), dir);
    // rfind with position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(aside.filename().string().rfind("prefs.db.corrupt-", 0), 0u) << aside;
    EXPECT_EQ(readBytes(aside), original) << "the bad file must be kept as it was";
    if (c.withWal) {
      // SQLite finds a WAL by adding "-wal" to the database's name, so it has to move under the
      // copy's name to stay with it.
      EXPECT_EQ(readBytes(aside.string() + "-wal"), originalWal);
    }
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find(aside.string()), std::string::npos) << reports[0];
    EXPECT_NE(reports[0].find("empty store"), std::string::npos) << reports[0];

    // The fresh store is a working one.
    store->setInt("floorCount", 3);
    store->save();
    ASSERT_TRUE(store->flush());
    // Closed first, since a second writer is refused while this one is open.
    store.reset();
    reports.clear();
    store = open();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->getInt("floorCount"), 3);
    EXPECT_TRUE(store->movedAside().empty());
    EXPECT_TRUE(reports.empty());
  }
}

TEST_F(SqlitePreferenceStoreTest, AnUnreadableRowCostsOnlyItself) {
  struct Case {
    const char* name;
    const char* insert;  // the bad row
    const char* key;
    const char* keptValue;  // the text its backup key holds
  };
  // SQLite accepts these rows because the value column has no type and the CHECK looks at kind
  // alone; the 'bool' row needs the check switched off. 4294967296 is 2^32, which cut to 32 bits
  // would read as 0. 1e300 is far beyond the largest float, about 3.4e38. A blob has no plain text
  // form, so its backup holds the literal, such as x'00ff', and a blob key is named the same way.
  const Case cases[] = {
      {"text under an int kind", "INSERT INTO prefs VALUES('currentLevel', 'int', 'three')", "currentLevel",
       "three"},
      {"int beyond 32 bits", "INSERT INTO prefs VALUES('floorCount', 'int', 4294967296)", "floorCount",
       "4294967296"},
      {"float beyond the float range", "INSERT INTO prefs VALUES('volumeFX', 'float', 1e300)", "volumeFX",
       "1.0e+300"},
      {"blob under a text kind", "INSERT INTO prefs VALUES('totalGems', 'text', x'00ff')", "totalGems",
       "x'00ff'"},
      {"a kind outside the check",
       "PRAGMA ignore_check_constraints = ON; INSERT INTO prefs VALUES('rated', 'bool', 1)", "rated", "1"},
      {"a key that is not a text", "INSERT INTO prefs VALUES(x'4142', 'int', 7)", "x'4142'", "7"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const auto& e : fs::directory_iterator(dir)) fs::remove_all(e.path());
    reports.clear();
    {
      auto store = open();
      ASSERT_NE(store, nullptr);
      store->setString("totalCoins", "123456");
      store->setInt("tutorial1", 1);
      store->save();
      ASSERT_TRUE(store->flush());
    }
    {
      RawDb raw(path);
      raw.exec(c.insert);
    }
    const std::string original = readBytes(path);

    auto store = open();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->getString("totalCoins"), "123456");
    EXPECT_EQ(store->getInt("tutorial1"), 1);
    ASSERT_FALSE(store->movedAside().empty());
    EXPECT_EQ(readBytes(store->movedAside()), original) << "the old file is kept as it was";
    std::vector<std::string> kept;
    // A value that cannot be read is kept under its key plus ".backup-" and a suffix, for example
    // "currentLevel.backup-..." with the text "three". Exactly one such entry may exist.
    for (const auto& e : store->entries())
      if (e.key.rfind(std::string(c.key) + ".backup-", 0) == 0) kept.push_back(e.value);
    EXPECT_EQ(kept, std::vector<std::string>{c.keptValue});
    // The plain key is absent, so a getter falls back to its default instead of returning a
    // damaged value.
    EXPECT_FALSE(store->hasKey(c.key));
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("1 unreadable value"), std::string::npos) << reports[0];
    EXPECT_NE(reports[0].find(store->movedAside()), std::string::npos) << reports[0];

    // The fresh file already holds all of it: another tool sees it, and so does the next start.
    store.reset();
    EXPECT_EQ(RawDb(path).rows("SELECT value FROM prefs WHERE key = 'totalCoins'"),
              std::vector<std::string>{"123456"});
    reports.clear();
    // The backup rows are ordinary readable entries. Otherwise each start would find something to
    // repair and move another file aside.
    store = open();
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->movedAside().empty());
    EXPECT_TRUE(reports.empty());
  }
}

// The quick check does not compare an index with its table, so a damaged key index can let one
// key in twice; the second row would silently replace the first.
TEST_F(SqlitePreferenceStoreTest, ASecondRowOfAKeyInADamagedFileIsKeptAside) {
  {
    auto store = open();
    ASSERT_NE(store, nullptr);
    store->setString("alpha", "first");
    store->setString("bravo", "second");
    store->save();
    ASSERT_TRUE(store->flush());
  }
  // The table's page comes before its index's: renaming the first "bravo" renames the row only.
  std::string bytes = readBytes(path);
  const std::size_t at = bytes.find("bravo");
  ASSERT_NE(at, std::string::npos);
  // The new name has the same length, so no record size or offset in the page changes and the file
  // remains a readable database.
  bytes.replace(at, 5, "alpha");
  writeBytes(path, bytes);
  // Confirms the damage before the store sees it. With no condition on the key, the query walks
  // the table and does not use the index, so both rows appear.
  ASSERT_EQ(RawDb(path).rows("SELECT key, value FROM prefs"),
            (std::vector<std::string>{"alpha|first", "alpha|second"}));

  auto store = open();
  ASSERT_NE(store, nullptr);
  // The row met first keeps the key, and the later one goes to a backup key.
  EXPECT_EQ(store->getString("alpha"), "first");
  std::vector<std::string> kept;
  for (const auto& e : store->entries())
    if (e.key.rfind("alpha.backup-", 0) == 0) kept.push_back(e.value);
  EXPECT_EQ(kept, std::vector<std::string>{"second"});
  EXPECT_FALSE(store->movedAside().empty());
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_NE(reports[0].find("a second row of the key"), std::string::npos) << reports[0];
}

// The rows read well, but the key index no longer matches them: every later write would go
// wrong, so the file is rebuilt from its rows.
TEST_F(SqlitePreferenceStoreTest, AFileWithADamagedKeyIndexIsRebuiltFromItsRows) {
  {
    auto store = open();
    ASSERT_NE(store, nullptr);
    store->setString("alpha", "first");
    store->setString("bravo", "second");
    store->save();
    ASSERT_TRUE(store->flush());
  }
  // The index's page comes after its table's: the last "bravo" is the index's entry.
  std::string bytes = readBytes(path);
  const std::size_t at = bytes.rfind("bravo");
  ASSERT_NE(at, std::string::npos);
  // "bravp" still sorts after "alpha", so the index stays in order and is wrong only in that it no
  // longer matches its row.
  bytes.replace(at, 5, "bravp");
  writeBytes(path, bytes);
  const std::string original = bytes;

  auto store = open();
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->getString("alpha"), "first");
  EXPECT_EQ(store->getString("bravo"), "second");
  ASSERT_FALSE(store->movedAside().empty());
  EXPECT_EQ(readBytes(store->movedAside()), original);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_NE(reports[0].find("is damaged"), std::string::npos) << reports[0];

  // A write to the very key whose index entry was damaged. Committing it and finding nothing to
  // report on the next open shows that the index was rebuilt too.
  store->setString("bravo", "third");
  ASSERT_TRUE(store->commitAll());
  store.reset();
  reports.clear();
  store = open();
  ASSERT_NE(store, nullptr);
  EXPECT_TRUE(reports.empty()) << reports[0];
  EXPECT_EQ(store->getString("bravo"), "third");
  // Two entries mean that the update replaced the row of "bravo" and that the rebuild added no
  // backup key.
  EXPECT_EQ(store->entries().size(), 2u);
}

TEST_F(SqlitePreferenceStoreTest, ASecondWriterIsRefusedWhileReadersStillRead) {
  auto first = open();
  ASSERT_NE(first, nullptr);
  first->setString("totalCoins", "777");
  first->save();
  ASSERT_TRUE(first->flush());

  // Both opens come from one process, so the lock must hold against its own process too. The
  // number in the message is therefore the test's own pid.
  EXPECT_EQ(open(), nullptr);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_NE(reports[0].find("in use by another running estateblock (process " + std::to_string(getpid())),
            std::string::npos)
      << reports[0];

  reports.clear();
  auto reader = SqlitePreferenceStore::open(
      path.string(), [this](const std::string& m) { reports.push_back(m); },
      SqlitePreferenceStore::Access::ReadOnly);
  ASSERT_NE(reader, nullptr) << (reports.empty() ? "" : reports[0]);
  EXPECT_EQ(reader->getString("totalCoins"), "777");
  // Changes the reader's own copy in memory only; the first store still answers 777 below.
  reader->setString("totalCoins", "1");
  EXPECT_FALSE(reader->commitAll()) << "a reader never writes";
  reader.reset();
  EXPECT_EQ(first->getString("totalCoins"), "777");

  first.reset();
  reports.clear();
  auto second = open();
  ASSERT_NE(second, nullptr) << "the lock goes with the first store";
  EXPECT_EQ(second->getString("totalCoins"), "777");
}

// A -wal may hold every save since the last checkpoint. SQLite drops one without its database,
// and takes a file of 0 or 1 byte for an empty database whose -wal it deletes as it opens it,
// even read-only.
TEST_F(SqlitePreferenceStoreTest, AWalWithoutItsDatabaseIsKeptAsideAndAReaderLeavesItAlone) {
  // The cast gives the three list elements one type, which the loop needs to deduce it. Null
  // stands for no file at all, "" for 0 bytes and "x" for 1 byte.
  for (const char* database : {static_cast<const char*>(nullptr), "", "x"}) {
    SCOPED_TRACE(database == nullptr ? "no file"
                                     : "a file of " + std::to_string(std::strlen(database)) + " bytes");
    for (const auto& e : fs::directory_iterator(dir)) fs::remove_all(e.path());
    reports.clear();
    const std::string wal = "the last saves, maybe";
    if (database != nullptr) writeBytes(path, database);
    writeBytes(path.string() + "-wal", wal);
    {
      auto reader = SqlitePreferenceStore::open(path.string(), {}, SqlitePreferenceStore::Access::ReadOnly);
      ASSERT_NE(reader, nullptr);
      EXPECT_TRUE(reader->entries().empty());
    }
    // Checked before the writer opens, because the writer moves the WAL away from this name.
    EXPECT_EQ(readBytes(path.string() + "-wal"), wal);
    auto store = open();
    ASSERT_NE(store, nullptr);
    ASSERT_FALSE(store->movedAside().empty());
    // movedAside() gives the database's new name even when there was no database to move; the WAL
    // is found by adding its suffix.
    EXPECT_EQ(readBytes(store->movedAside() + "-wal"), wal);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("without its database"), std::string::npos) << reports[0];
  }
}

TEST_F(SqlitePreferenceStoreTest, AReaderOpensASaveInAFolderItCannotWrite) {
  {
    auto store = open();
    ASSERT_NE(store, nullptr);
    store->setInt("currentLevel", 9);
  }
  // Removed so that the last check of this test can tell whether the reader made a new one.
  fs::remove(path.string() + ".lock");
  // Another user needs read and execute rights on the folder to reach the file in it, but gets no
  // write right.
  fs::permissions(dir, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                           fs::perms::others_read | fs::perms::others_exec);
  fs::permissions(
      path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
  const std::string before = readBytes(path);
  // Root may write anywhere: the reader then runs as nobody. Others lose the write bit.
  const bool root = getuid() == 0;
  if (!root) fs::permissions(dir, fs::perms::owner_write, fs::perm_options::remove);
  // The privileges are dropped in a child because a process that gives up root with setuid cannot
  // take it back, and the parent still has to clean up.
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    // The group goes first: once the user is no longer root, setgid would be refused.
    if (root && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(10);
    auto reader = SqlitePreferenceStore::open(path.string(), {}, SqlitePreferenceStore::Access::ReadOnly);
    if (!reader) _exit(11);
    // _exit ends the child without running the fixture's destructors or the rest of the test a
    // second time. The codes 10, 11 and 12 tell the parent which step failed.
    _exit(reader->getInt("currentLevel") == 9 ? 0 : 12);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  // Restored before the assertions, since a failed ASSERT would leave the folder without its write
  // bit.
  fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(readBytes(path), before);
  EXPECT_FALSE(fs::exists(path.string() + ".lock"));
}

TEST_F(SqlitePreferenceStoreTest, TwoBadFilesInOneSecondKeepBothCopies) {
  writeBytes(path, std::string(4096, 'a'));
  auto first = open();
  ASSERT_NE(first, nullptr);
  first.reset();
  writeBytes(path, std::string(4096, 'b'));
  // Leftovers of the first fresh store would otherwise sit beside the new bad file as if they
  // belonged to it.
  fs::remove(path.string() + "-wal");
  fs::remove(path.string() + "-shm");
  auto second = open();
  ASSERT_NE(second, nullptr);
  auto files = asideFiles();
  std::vector<std::string> contents;
  for (const auto& f : files)
    if (f.string().find("-wal") == std::string::npos && f.string().find("-shm") == std::string::npos)
      contents.push_back(readBytes(f));
  std::sort(contents.begin(), contents.end());
  // If both copies were given the same name, the second would replace the first and only the 'b'
  // content would be left.
  EXPECT_EQ(contents, (std::vector<std::string>{std::string(4096, 'a'), std::string(4096, 'b')}));
}

// A child writes and flushes in a loop and is killed with SIGKILL at some moment; the file must
// open afterwards with the last flushed values or later ones, each frame's writes all together.
TEST_F(SqlitePreferenceStoreTest, AKilledProcessLosesAtMostTheUnflushedFrame) {
  int counter = 0;
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    int fds[2];
    // The child sends each counter through this pipe after its flush succeeded, so a number the
    // parent has read stands for a commit that must survive.
    ASSERT_EQ(pipe(fds), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(fds[0]);
      auto store = SqlitePreferenceStore::open(path.string());
      if (!store) _exit(3);
      // Goes on from the value the last round left in the file, so the counter grows across all
      // three rounds.
      for (int i = store->getInt("counter") + 1;; ++i) {
        store->setInt("counter", i);
        // All three values derive from the same i, so a commit that was only partly applied would
        // show as a mismatch after the reopen.
        store->setString("totalCoins", std::to_string(i) + "000000000000000000000");
        store->setFloat("volumeFX", static_cast<float>(i));
        store->save();
        if (!store->flush()) _exit(4);
        if (write(fds[1], &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(5);
      }
    }
    // Unless the parent closes its own write end, its reads would never see the end of the pipe
    // after the child dies, and the draining loop would hang.
    close(fds[1]);
    int acknowledged = counter;
    int seen = 0;
    // Gives 150, 323 and 496 acknowledged frames before the kill.
    int target = 150 + round * 173;  // kill at a different moment each round
    int value = 0;
    while (seen < target && read(fds[0], &value, sizeof value) == static_cast<ssize_t>(sizeof value)) {
      acknowledged = value;
      ++seen;
    }
    // SIGKILL cannot be caught, so the child's store is never closed. Numbers already in the pipe
    // outlive the child and are read next, because they too stand for finished flushes.
    kill(pid, SIGKILL);
    while (read(fds[0], &value, sizeof value) == static_cast<ssize_t>(sizeof value)) acknowledged = value;
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    // An exit with 3, 4 or 5 would mean that open, flush or the pipe write failed, and not that
    // the kill came.
    ASSERT_TRUE(WIFSIGNALED(status)) << "child ended by itself with " << WEXITSTATUS(status);
    ASSERT_GT(acknowledged, counter);

    auto store = open();
    // Opening for writing also shows that the lock does not outlive the killed process.
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->movedAside().empty());
    counter = store->getInt("counter");
    EXPECT_GE(counter, acknowledged);
    // The kill can fall between a flush and its message. If 200 was the last number sent, the file
    // may hold 200 or 201, but not 202, since the child sends 201 before it starts the next frame.
    EXPECT_LE(counter, acknowledged + 1);
    EXPECT_EQ(store->getString("totalCoins"), std::to_string(counter) + "000000000000000000000");
    EXPECT_EQ(store->getFloat("volumeFX", -1.0f), static_cast<float>(counter));
  }
  EXPECT_TRUE(reports.empty());
}

}  // namespace
}  // namespace eb
