/*
 * Feeds word lists to the command-line parser and runs the subcommands it yields inside the test
 * process, checking parsed options, exit codes, printed text and the files left on disk. The plain
 * tests stop at the result of parseCommandLine. The Subcommands tests go through run(), which puts
 * --data-dir in front of the words, parses them and, if they are accepted, calls the parsed
 * options' own run with string streams as its output. State passes from one run() to the next
 * through the files under dir, mainly prefs.db and the backups folder, so the order of calls
 * within a test matters.
 */
#include "app/CommandLine.h"

#include "engine/prefs/SqliteBackups.h"
#include "engine/prefs/SqlitePreferenceStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace eb {
namespace {

// A refused parse is recorded as a failure with the parser's message, then default options are
// returned, so the caller goes on and may report further mismatches. An ASSERT would not compile
// here, as gtest allows it only in functions that return void.
CommandLine parseOk(const std::vector<std::string>& args) {
  CommandLineResult r = parseCommandLine(args);
  EXPECT_TRUE(r.options.has_value()) << r.error;
  return r.options.value_or(CommandLine{});
}

TEST(CommandLine, NoArgumentsPlaysInADefaultWindow) {
  CommandLine cl = parseOk({});
  EXPECT_EQ(cl.action, CommandLine::Action::Play);
  EXPECT_EQ(cl.windowWidth, 450);
  EXPECT_EQ(cl.windowHeight, 800);
  // Tells the default size from a size given with --window, which sets this flag in the next test.
  EXPECT_FALSE(cl.windowSet);
  EXPECT_FALSE(cl.headless);
  EXPECT_FALSE(cl.runFor.has_value());
  EXPECT_DOUBLE_EQ(cl.speed, 1.0);
  EXPECT_TRUE(cl.dataDir.empty());
  // The rating prompt's rate control has a page to open.
  EXPECT_EQ(cl.storeHost, "store.example.org");
}

TEST(CommandLine, ReadsEveryOption) {
  // Options without a value stand right before others, as --fullscreen does before --data-dir. If
  // one of them took the next word as its value, the options after it would come out wrong.
  CommandLine cl = parseOk(
      {"--window",  "540x960",      "--fullscreen",      "--data-dir",   "saves",           "--headless",
       "--run-for", "2.5",          "--speed",           "10",           "--screenshot",    "out.png",
       "--script",  "play.script",  "--fresh",           "--scene",      "s.scene.json",    "--font",
       "f.ttf",     "--store-host", "store.example.org", "--package-id", "org.example.game"});
  EXPECT_EQ(cl.windowWidth, 540);
  EXPECT_EQ(cl.windowHeight, 960);
  EXPECT_TRUE(cl.windowSet);
  EXPECT_TRUE(cl.fullscreen);
  EXPECT_EQ(cl.dataDir, "saves");
  EXPECT_TRUE(cl.headless);
  // An ASSERT, because the next line reads through the optional and that is undefined when it is
  // empty.
  ASSERT_TRUE(cl.runFor.has_value());
  EXPECT_DOUBLE_EQ(*cl.runFor, 2.5);
  EXPECT_DOUBLE_EQ(cl.speed, 10.0);
  EXPECT_EQ(cl.screenshot, "out.png");
  EXPECT_EQ(cl.script, "play.script");
  EXPECT_TRUE(cl.fresh);
  EXPECT_EQ(cl.scene, "s.scene.json");
  EXPECT_EQ(cl.font, "f.ttf");
  EXPECT_EQ(cl.storeHost, "store.example.org");
  EXPECT_EQ(cl.packageId, "org.example.game");
}

TEST(CommandLine, HelpWinsOverVersionWhateverTheOrder) {
  // Both orders are needed: a parser that kept the first word would answer Version here, and one
  // that kept the last would answer Version on the next line.
  EXPECT_EQ(parseOk({"--version", "--help"}).action, CommandLine::Action::Help);
  EXPECT_EQ(parseOk({"--help", "--version"}).action, CommandLine::Action::Help);
  EXPECT_EQ(parseOk({"--version"}).action, CommandLine::Action::Version);
}

TEST(CommandLine, BothSpellingsOfAValueAndTheLastOneWins) {
  // Each repeated option comes once with "=" and once with a space, so the later one must win
  // across spellings: --speed=10 and then --speed 4 gives 4.
  CommandLine cl =
      parseOk({"--speed=10", "--window", "540x960", "--data-dir=a", "--data-dir", "b", "--speed", "4"});
  EXPECT_DOUBLE_EQ(cl.speed, 4.0);
  EXPECT_EQ(cl.windowWidth, 540);
  EXPECT_EQ(cl.dataDir, "b");
  EXPECT_EQ(parseOk({"--ads=never"}).adFill, AdFill::Never);
  EXPECT_EQ(parseOk({"--fps", "30"}).fps, 30);
  // There is no default rate in the options: not giving --fps leaves the optional empty instead of
  // filling in a number.
  EXPECT_FALSE(parseOk({}).fps.has_value());
}

// A subcommand run in this process on a save of its own.
class Subcommands : public ::testing::Test {
 protected:
  void SetUp() override { std::filesystem::create_directories(dir); }
  // Every test in this process uses the same folder name, so it has to be removed here; otherwise
  // the next test would start with this one's prefs.db and backups.
  void TearDown() override { std::filesystem::remove_all(dir); }

  // The code starts at -1 so that an outcome nobody filled in cannot pass for success.
  struct Outcome {
    int code = -1;
    std::string out, err;
  };
  // Parses the words as a real command line would be parsed, then runs the subcommand and collects
  // its exit code and both output streams. Failures come back in the Outcome instead of stopping
  // the test, so callers can check refusals as well as successes.
  Outcome run(std::vector<std::string> words) {
    std::vector<std::string> args = {"--data-dir", dir.string()};
    args.insert(args.end(), words.begin(), words.end());
    CommandLineResult r = parseCommandLine(args);
    Outcome o;
    // Refused words never reach a subcommand. The helper gives them code 2 and the parser's
    // message as error text; a code returned further down is the subcommand's own.
    if (!r.options) {
      o.code = 2;
      o.err = r.error;
      return o;
    }
    EXPECT_EQ(r.options->action, CommandLine::Action::Subcommand);
    // The option stands before the subcommand's words, and this checks that it still reaches the
    // options the subcommand is run with.
    EXPECT_EQ(r.options->dataDir, dir.string());
    std::ostringstream out, err;
    o.code = r.options->run(SubcommandContext{*r.options, dir.string(), out, err});
    o.out = out.str();
    o.err = err.str();
    return o;
  }

  // The process id keeps test programs that run at the same time out of each other's folders.
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("eb-cl-" + std::to_string(::getpid()));
};

TEST_F(Subcommands, PrefsListsGetsAndSets) {
  EXPECT_EQ(run({"prefs", "set", "totalCoins", "text", "1500"}).code, 0);
  EXPECT_EQ(run({"prefs", "set", "speed", "float", "-0.5"}).code, 0);  // a negative number is a value
  // Words that look like options follow "--".
  EXPECT_EQ(run({"prefs", "set", "--", "--odd", "text", "-x"}).code, 0);
  EXPECT_EQ(run({"prefs", "get", "totalCoins"}).out, "1500\n");
  // The rows come out ordered by key, not in the order they were set: totalCoins was written first
  // and is listed last, and "--odd" leads because "-" sorts before letters.
  EXPECT_EQ(run({"prefs", "list"}).out, "--odd\ttext\t-x\nspeed\tfloat\t-0.5\ntotalCoins\ttext\t1500\n");
  const Outcome missing = run({"prefs", "get", "none"});
  // A key that is not there gives 1, while words that cannot be understood give 2, as
  // PrefsRefusesWrongWordsWithExitCode2 checks.
  EXPECT_EQ(missing.code, 1);
  EXPECT_NE(missing.err.find("none"), std::string::npos);
}

// Reads the coins of a save file. The two negative answers keep failures apart: -1 is a save that
// opened but has no coins, -2 one that could not be opened.
std::int32_t coinsIn(const std::filesystem::path& save) {
  auto store = SqlitePreferenceStore::open(save.string(), {}, SqlitePreferenceStore::Access::ReadOnly);
  return store ? store->getInt("coins", -1) : -2;
}

// Counts the entries directly inside the folder, subfolders included, without going into them. A
// folder that cannot be opened counts as 0, because the error code makes the iterator an end
// iterator instead of throwing.
std::size_t filesIn(const std::filesystem::path& folder) {
  std::error_code ec;
  std::size_t n = 0;
  for (auto it = std::filesystem::directory_iterator(folder, ec);
       !ec && it != std::filesystem::directory_iterator(); ++it)
    ++n;
  return n;
}

TEST_F(Subcommands, SaveExportAndImportMoveASaveAndKeepTheOneReplaced) {
  ASSERT_EQ(run({"prefs", "set", "coins", "int", "100"}).code, 0);
  const auto exported = dir / "moved.db";
  const Outcome out = run({"save", "export", exported.string()});
  ASSERT_EQ(out.code, 0) << out.err;
  EXPECT_EQ(coinsIn(exported), 100);

  // The live save now differs from the exported one, so the 100 read after the import can only
  // have come from the file, and the 5 marks the save that was replaced.
  ASSERT_EQ(run({"prefs", "set", "coins", "int", "5"}).code, 0);
  const Outcome in = run({"save", "import", exported.string()});
  ASSERT_EQ(in.code, 0) << in.err;
  EXPECT_EQ(coinsIn(dir / "prefs.db"), 100);
  // The save it replaced is the newest copy.
  const Outcome list = run({"save", "restore"});
  ASSERT_EQ(list.code, 0);
  // Searching backwards from position 0 can match only at the very start, so this tests that the
  // list begins with row 1.
  EXPECT_EQ(list.out.rfind("1\t", 0), 0u) << list.out;
  // Takes the file name from the end of the row. This relies on the list having a single row,
  // which holds after one import: the last tab in the text is then on the first line, before the
  // first newline.
  const auto tab = list.out.rfind('\t');
  const std::string name = list.out.substr(tab + 1, list.out.find('\n') - tab - 1);
  EXPECT_EQ(coinsIn(dir / "backups" / name), 5);
}

// An export killed half-way leaves "FILE.part" (and SQLite's journal beside it); the next export
// to FILE replaces it, a failed export leaves none, and a file of that name that is not what an
// export leaves stays as it was.
TEST_F(Subcommands, SaveExportClearsOnlyTheTemporaryFileItWrote) {
  namespace fs = std::filesystem;
  ASSERT_EQ(run({"prefs", "set", "coins", "int", "100"}).code, 0);
  const fs::path whole = dir / "whole.db";
  ASSERT_EQ(run({"save", "export", whole.string()}).code, 0);
  std::string begun;  // the first page of an export, as a kill after it would leave it
  {
    std::ifstream in(whole, std::ios::binary);
    begun.resize(4096);
    in.read(begun.data(), static_cast<std::streamsize>(begun.size()));
    // Cut to the bytes really read, so a file shorter than 4096 bytes does not gain zero bytes at
    // its end.
    begun.resize(static_cast<std::size_t>(in.gcount()));
  }
  // The stream is a temporary that closes at the end of the statement, so the bytes are in the
  // file before the next export looks at it.
  auto write = [](const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
  };
  auto read = [](const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };

  // One state an interrupted export can leave behind. Both states, an empty file and a first page,
  // must be recognised as leftovers and replaced.
  struct Stale {
    const char* what;
    std::string part;  // what lies at FILE.part before the export
  };
  for (const Stale& stale : {Stale{"created, not written", ""}, Stale{"its first page", begun}}) {
    SCOPED_TRACE(stale.what);
    const fs::path target = dir / "out.db";
    // Without this the second pass would find the first pass's out.db and could read 100 from it
    // even if its own export wrote nothing. On the first pass there is nothing to remove, which is
    // not an error.
    fs::remove(target);
    write(dir / "out.db.part", stale.part);
    write(dir / "out.db.part-journal", "half a journal");
    const Outcome o = run({"save", "export", target.string()});
    ASSERT_EQ(o.code, 0) << o.err;
    EXPECT_EQ(coinsIn(target), 100);
    EXPECT_FALSE(fs::exists(dir / "out.db.part"));
    EXPECT_FALSE(fs::exists(dir / "out.db.part-journal"));
  }

  // Not the game's: a document that happens to have the name, a link to one.
  write(dir / "notes.txt", "the player's own notes");
  write(dir / "mine.db.part", "the player's own notes");
  fs::create_symlink(dir / "notes.txt", dir / "linked.db.part");
  // Both names must be refused with the .part file named in the message and no target created. For
  // linked.db, read follows the link, so it compares the text of notes.txt.
  for (const char* name : {"mine.db", "linked.db"}) {
    SCOPED_TRACE(name);
    const Outcome o = run({"save", "export", (dir / name).string()});
    EXPECT_EQ(o.code, 1);
    EXPECT_NE(o.err.find(std::string(name) + ".part"), std::string::npos) << o.err;
    EXPECT_FALSE(fs::exists(dir / name));
    EXPECT_EQ(read(dir / (std::string(name) + ".part")), "the player's own notes");
  }
  // Both checks are needed: writing through the link would leave the link but change notes.txt,
  // while replacing the link would leave notes.txt but lose the link.
  EXPECT_TRUE(fs::is_symlink(dir / "linked.db.part"));
  EXPECT_EQ(read(dir / "notes.txt"), "the player's own notes");

  // A failed export (the target is a folder) removes what it began.
  fs::create_directory(dir / "folder.db");
  const Outcome failed = run({"save", "export", (dir / "folder.db").string()});
  EXPECT_EQ(failed.code, 1);
  EXPECT_TRUE(fs::is_directory(dir / "folder.db"));
  for (const char* left : {"folder.db.part", "folder.db.part-journal"})
    EXPECT_FALSE(fs::exists(dir / left)) << left;
}

TEST_F(Subcommands, SaveRestoreListsNewestFirstAndRestoresByNumberOrName) {
  EXPECT_EQ(run({"save", "restore"}).out, "no copies yet\n");
  {
    // The block closes the store before the next run(). A store still open would count as a game
    // holding the save, which import refuses in SaveRefusesToReplaceASaveARunningGameHolds.
    auto store = SqlitePreferenceStore::open((dir / "prefs.db").string());
    ASSERT_NE(store, nullptr);
    SqliteBackups backups(*store);
    std::string why;
    // Each copy holds its own coin count, 1 for 10:00 up to 3 for 12:00, and the checks below use
    // it to tell which copy was restored.
    for (int coins : {1, 2, 3}) {
      store->setInt("coins", coins);
      ASSERT_TRUE(store->commitAll());
      // 2026-12-24 10:00, 11:00, 12:00 UTC
      ASSERT_TRUE(backups.makeCopy(1798106400 + (coins - 1) * 3600, why)) << why;
    }
    store->setInt("coins", 4);
  }
  // A short name beside the copies is not one of them.
  { std::ofstream(dir / "backups" / "prefs-1.db") << "x"; }
  EXPECT_EQ(run({"save", "restore"}).out,
            "1\t2026-12-24 12:00:00 UTC\tprefs-20261224-120000-3.db\n"
            "2\t2026-12-24 11:00:00 UTC\tprefs-20261224-110000-2.db\n"
            "3\t2026-12-24 10:00:00 UTC\tprefs-20261224-100000-1.db\n");
  // Numbers count from the newest, so 3 is the 10:00 copy, whose coins are 1.
  ASSERT_EQ(run({"save", "restore", "3"}).code, 0);
  EXPECT_EQ(coinsIn(dir / "prefs.db"), 1);
  // Three copies, the short-named file written above and the save just replaced make five.
  EXPECT_EQ(filesIn(dir / "backups"), 5u);  // the save it replaced was kept
  // The last restore added a copy, so the numbers may have moved. The name still means the 11:00
  // copy, with 2 coins.
  ASSERT_EQ(run({"save", "restore", "prefs-20261224-110000-2.db"}).code, 0);
  EXPECT_EQ(coinsIn(dir / "prefs.db"), 2);

  // Numbers below and beyond the list, a well-formed name no copy has, a path out of the folder
  // and a name that is not a copy's. The last two lead to files that exist, so they must be
  // refused for their names and not for being absent.
  for (const char* wrong : {"0", "9", "prefs-19990101-000000.db", "../prefs.db", "prefs-1.db"}) {
    const Outcome o = run({"save", "restore", wrong});
    EXPECT_EQ(o.code, 1) << wrong;
    EXPECT_NE(o.err.find(wrong), std::string::npos) << o.err;
  }
  EXPECT_EQ(coinsIn(dir / "prefs.db"), 2);
}

TEST_F(Subcommands, SaveRefusesToReplaceASaveARunningGameHolds) {
  ASSERT_EQ(run({"prefs", "set", "coins", "int", "7"}).code, 0);
  ASSERT_EQ(run({"save", "export", (dir / "other.db").string()}).code, 0);
  ASSERT_EQ(run({"prefs", "set", "coins", "int", "8"}).code, 0);
  // A store held open in this process plays the running game for as long as the import is tried.
  auto game = SqlitePreferenceStore::open((dir / "prefs.db").string(), [](const std::string&) {});
  ASSERT_NE(game, nullptr);
  const Outcome in = run({"save", "import", (dir / "other.db").string()});
  EXPECT_EQ(in.code, 1);
  EXPECT_NE(in.err.find("in use"), std::string::npos) << in.err;
  // The hold is released before the save is read back. It must still have 8 coins, not the 7 in
  // other.db.
  game.reset();
  EXPECT_EQ(coinsIn(dir / "prefs.db"), 8);
}

// A valid prefs table with one row. There is no semicolon at the end, so tests append further
// statements with "; ...". Its 77 coins differ from the 5 and 9 the tests set, which shows whose
// row was read.
const std::string kPrefs =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL CHECK (kind IN ('text','int','float')), "
    "value "
    "NOT NULL); INSERT INTO prefs VALUES('coins', 'int', 77)";

TEST_F(Subcommands, SaveImportTakesAnyPathAndOnlyTheRows) {
  ASSERT_EQ(run({"prefs", "set", "coins", "int", "5"}).code, 0);
  const auto other = dir / "other.db";
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(other.string().c_str(), &db), SQLITE_OK);
  // A table another tool added beside prefs is not the game's and is not brought in.
  ASSERT_EQ(sqlite3_exec(db, (kPrefs + "; CREATE TABLE notes(text TEXT); PRAGMA user_version = 1").c_str(),
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  // A path with doubled slashes, with characters a URI would read otherwise.
  for (const std::string& name : {"/" + other.string(), (dir / "a?b#c%d.db").string()}) {
    // Only the second name needs a copy of its own; the first is the same file with one more slash
    // in front. In an SQLite URI, "?" starts the query, "#" the fragment and "%" an escape.
    if (name.find('?') != std::string::npos) std::filesystem::copy_file(other, name);
    const Outcome in = run({"save", "import", name});
    ASSERT_EQ(in.code, 0) << in.err;
    EXPECT_EQ(coinsIn(dir / "prefs.db"), 77);
    // Puts the save back to 5, so the second pass cannot succeed on the 77 left by the first.
    ASSERT_EQ(run({"prefs", "set", "coins", "int", "5"}).code, 0);
  }
  ASSERT_EQ(sqlite3_open((dir / "prefs.db").string().c_str(), &db), SQLITE_OK);
  sqlite3_stmt* s = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT group_concat(name) FROM sqlite_master", -1, &s, nullptr),
            SQLITE_OK);
  ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
  // SQLite makes sqlite_autoindex_prefs_1 itself for the TEXT primary key, so this list means that
  // prefs is the only table and notes stayed behind. The text belongs to the statement and must be
  // compared before it is finalized.
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)), "prefs,sqlite_autoindex_prefs_1");
  sqlite3_finalize(s);
  sqlite3_close(db);
}

TEST_F(Subcommands, SaveImportRefusesAFileThatIsNotASaveOfAKnownFormat) {
  ASSERT_EQ(run({"prefs", "set", "coins", "int", "9"}).code, 0);
  // Writes a database with the given SQL, closes it and returns its path, so nothing holds the
  // file when the import opens it.
  const auto makeDb = [this](const std::string& name, const char* sql) {
    const auto file = dir / name;
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(file.string().c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    sqlite3_close(db);
    return file.string();
  };
  { std::ofstream(dir / "notes.txt") << "not a database at all, just some words of text\n"; }
  struct Case {
    std::string file, mentions;
  };
  // The databases are made while this array is filled, before the first import. Each file is
  // paired with a phrase its refusal must contain, so being refused for another reason fails too.
  // For example, badrow.db has the right table but an int row holding 'many', and the message has
  // to name its key, level.
  const Case cases[] = {
      {(dir / "notes.txt").string(), "not a save"},
      {(dir / "absent.db").string(), "not a file"},
      {makeDb("newer.db",
              "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value NOT NULL); PRAGMA "
              "user_version = 2"),
       "newer version"},
      {makeDb("other.db", "CREATE TABLE scores(name TEXT, points INTEGER)"), "without a prefs table"},
      {makeDb("nokind.db", "CREATE TABLE prefs(key TEXT PRIMARY KEY, value NOT NULL)"), "another layout"},
      {makeDb("empty.db", "SELECT 1"), "no prefs table"},
      // What the next start would refuse or move aside.
      {makeDb("extra.db", (kPrefs + "; ALTER TABLE prefs ADD COLUMN note TEXT").c_str()), "more columns"},
      {makeDb("hidden.db",
              "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value NOT NULL, "
              "twice AS (value || value))"),
       "more columns"},
      {makeDb("minus.db", (kPrefs + "; PRAGMA user_version = -3").c_str()), "save format -3"},
      {makeDb("badrow.db", (kPrefs + "; INSERT INTO prefs VALUES('level', 'int', 'many')").c_str()),
       "unreadable value (\"level\""},
      // What would run or refuse inside the game.
      {makeDb("wipe.db",
              (kPrefs + "; CREATE TRIGGER wipe AFTER UPDATE ON prefs BEGIN DELETE FROM prefs; END").c_str()),
       "trigger \"wipe\""},
      {makeDb("stop.db",
              (kPrefs + "; CREATE TRIGGER stop BEFORE UPDATE ON prefs BEGIN SELECT RAISE(ABORT, 'x'); END")
                  .c_str()),
       "trigger \"stop\""},
      {makeDb("unique.db", (kPrefs + "; CREATE UNIQUE INDEX one ON prefs(value)").c_str()), "index \"one\""},
  };
  for (const Case& c : cases) {
    const Outcome o = run({"save", "import", c.file});
    EXPECT_EQ(o.code, 1) << c.file;
    EXPECT_NE(o.err.find(c.mentions), std::string::npos) << o.err;
    EXPECT_NE(o.err.find("nothing was changed"), std::string::npos) << o.err;
  }
  EXPECT_EQ(coinsIn(dir / "prefs.db"), 9);
  // A refusal comes before the present save is copied aside, so after all these attempts there is
  // still no backups folder.
  EXPECT_FALSE(std::filesystem::exists(dir / "backups"));
}

TEST_F(Subcommands, PrefsRefusesWrongWordsWithExitCode2) {
  struct Case {
    std::vector<std::string> words;
    std::string mentions;
  };
  // The message must contain the offending word, such as 1.5 for an int, or the name of the
  // missing one, such as VALUE when the words stop after the kind.
  for (const Case& c : std::vector<Case>{
           {{"prefs"}, "list, get, set"},
           {{"prefs", "drop"}, "drop"},
           {{"prefs", "list", "x"}, "x"},
           {{"prefs", "get"}, "KEY"},
           {{"prefs", "set", "k", "text"}, "VALUE"},
           {{"prefs", "set", "k", "money", "1"}, "money"},
           {{"prefs", "set", "k", "int", "1.5"}, "1.5"},
           {{"prefs", "set", "k", "text", "v", "w"}, "w"},
       }) {
    const Outcome o = run(c.words);
    EXPECT_EQ(o.code, 2) << c.words.back();
    EXPECT_NE(o.err.find(c.mentions), std::string::npos) << o.err;
  }
  EXPECT_EQ(run({"prefs", "list"}).out, "");  // nothing was written
}

TEST_F(Subcommands, SimulateWritesItsRunAndRefusesBadValues) {
  const std::string out = (dir / "balance").string();
  // 0.05 hours is three minutes of play. The schedule mixes minutes and hours, and the output
  // folder does not exist beforehand, so the run has to create it.
  const Outcome o = run({"simulate", "--hours", "0.05", "--strategy", "cheapest", "--schedule", "1m,2h",
                         "--no-plots", "--out", out});
  EXPECT_EQ(o.code, 0) << o.err;
  EXPECT_NE(o.out.find("Pacing"), std::string::npos) << o.out;
  EXPECT_TRUE(std::filesystem::exists(dir / "balance" / "timeline.csv"));
  EXPECT_TRUE(std::filesystem::exists(dir / "balance" / "summary.json"));
  for (const auto& words : std::vector<std::vector<std::string>>{{"simulate", "--strategy", "lucky"},
                                                                 {"simulate", "--adverts", "sometimes"},
                                                                 {"simulate", "--hours", "0"},
                                                                 {"simulate", "--schedule", "20m,soon"}}) {
    const Outcome bad = run(words);
    EXPECT_EQ(bad.code, 2) << words.back();
    // words[1] is the option, so the message must name the option and not only the value it
    // refused: --schedule for "20m,soon".
    EXPECT_NE(bad.err.find(words[1]), std::string::npos) << bad.err;
  }
}

TEST_F(Subcommands, SimulateLeavesItsSaveForSaveImport) {
  const auto saved = dir / "late.db";
  const Outcome o = run({"simulate", "--hours", "0.05", "--no-plots", "--out", (dir / "balance").string(),
                         "--save-to", saved.string()});
  ASSERT_EQ(o.code, 0) << o.err;
  // One plain file: no lock, journal or working folder left beside it.
  EXPECT_EQ(filesIn(dir), 2u);  // the file and the run's folder
  // An empty string means that checkSave has no complaint about the file.
  EXPECT_EQ(SqlitePreferenceStore::checkSave(saved.string()), "");
  const Outcome in = run({"save", "import", saved.string()});
  ASSERT_EQ(in.code, 0) << in.err;
  auto store =
      SqlitePreferenceStore::open((dir / "prefs.db").string(), {}, SqlitePreferenceStore::Access::ReadOnly);
  ASSERT_NE(store, nullptr);
  // Three minutes of greedy play have built something and left the tutorial behind.
  EXPECT_NE(store->getString("buildingDatas", "").find("CurrentLevel"), std::string::npos);
  // The defaults in these reads, 0 and empty strings, are values the checks reject, so a key
  // missing from the save fails the test.
  EXPECT_EQ(store->getInt("tutorial1", 0), 1);
  EXPECT_FALSE(store->getString("totalCoins", "").empty());

  // A folder in the file's place: the run says so and fails.
  std::filesystem::create_directories(dir / "taken.db");
  const Outcome bad = run({"simulate", "--hours", "0.01", "--no-plots", "--out", (dir / "b2").string(),
                           "--save-to", (dir / "taken.db").string()});
  EXPECT_EQ(bad.code, 1);
  EXPECT_NE(bad.err.find("taken.db"), std::string::npos) << bad.err;
  // The failed run must not leave its half-made file beside the target either.
  EXPECT_FALSE(std::filesystem::exists(dir / "taken.db.making"));
}

TEST_F(Subcommands, CheckPassesTheShippedSceneAndNamesTheMistakeOfABrokenOne) {
  // Without a file name, check takes the shipped scene.
  const Outcome shipped = run({"check"});
  EXPECT_EQ(shipped.code, 0) << shipped.err;
  EXPECT_NE(shipped.out.find("scenes/game.scene.json"), std::string::npos) << shipped.out;
  // and says which assets it read: a developer's build, the source tree's.
  EXPECT_NE(shipped.out.find(EB_ASSETS_DIR), std::string::npos) << shipped.out;

  const std::filesystem::path broken = dir / "broken.scene.json";
  // Two children of Canvas share the name A, so a path such as /Canvas/A would fit both.
  std::ofstream(broken) << R"({"objects":[{"name":"Canvas","children":[{"name":"A"},{"name":"A"}]}]})";
  const Outcome bad = run({"check", broken.string()});
  EXPECT_EQ(bad.code, 1);
  EXPECT_NE(bad.err.find("broken.scene.json"), std::string::npos) << bad.err;

  const Outcome missing = run({"check", "scenes/none.scene.json"});
  EXPECT_EQ(missing.code, 1);
  EXPECT_NE(missing.err.find("none.scene.json"), std::string::npos) << missing.err;
}

TEST_F(Subcommands, CheckHoldsTheCatalogueToTheShippedTypeNames) {
  // The shipped scene beside a list of its own, as in the assets folder.
  const std::filesystem::path scene = dir / "game.scene.json";
  // The check compares the scene with the estate-types.txt in the same folder, so a copy of the
  // scene lets the test supply lists of its own.
  std::filesystem::copy_file(std::string(EB_ASSETS_DIR) + "/scenes/game.scene.json", scene);
  std::vector<std::string> names;
  {
    std::ifstream in(std::string(EB_ASSETS_DIR) + "/scenes/estate-types.txt");
    for (std::string line; std::getline(in, line);)
      if (!line.empty() && line[0] != '#') names.push_back(line);
  }
  // The steps below use names[1] and a list one name shorter, so a list that was read as empty or
  // nearly empty stops the test here.
  ASSERT_GE(names.size(), 3u);
  // The stream closes when the lambda returns, so the whole list is on disk before check reads it.
  const auto writeList = [&](const std::vector<std::string>& list) {
    std::ofstream out(dir / "estate-types.txt");
    for (const std::string& n : list) out << n << "\n";
  };
  writeList(names);
  Outcome same = run({"check", scene.string()});
  EXPECT_EQ(same.code, 0) << same.err;
  // Matching lists give no warning either, which exit code 0 alone would not show.
  EXPECT_EQ(same.err, "");

  // The catalogue has a type the list lacks yet: the designer is told to append it.
  writeList(std::vector<std::string>(names.begin(), names.end() - 1));
  Outcome appended = run({"check", scene.string()});
  EXPECT_EQ(appended.code, 0) << appended.err;
  // Types are numbered from 0, so the missing last one has the number size - 1: with three names
  // it is type 2. It is only a warning, and the exit code stays 0.
  EXPECT_NE(appended.err.find("warning: estate type " + std::to_string(names.size() - 1) + " \"" +
                              names.back() + "\" is not in"),
            std::string::npos)
      << appended.err;

  // A type put in before the others moves every later one: an error.
  std::vector<std::string> inserted = names;
  // Type 0 still matches, so the first difference is at 1, where the catalogue has names[1] and
  // the list has Cinema. The message has to give both.
  inserted.insert(inserted.begin() + 1, "Cinema");
  writeList(inserted);
  Outcome moved = run({"check", scene.string()});
  EXPECT_EQ(moved.code, 1);
  EXPECT_NE(moved.err.find("estate type 1 is \"" + names[1] + "\" but"), std::string::npos) << moved.err;
  EXPECT_NE(moved.err.find("ships \"Cinema\" there"), std::string::npos) << moved.err;
}

TEST(CommandLine, HelpOfASubcommandIsItsOwn) {
  // The words that set needs are missing, yet help is given instead of a refusal. KIND belongs to
  // the help of prefs, while --screenshot belongs to the general options and must not appear.
  CommandLine cl = parseOk({"prefs", "set", "--help"});
  EXPECT_EQ(cl.action, CommandLine::Action::Help);
  EXPECT_NE(cl.helpText.find("KIND"), std::string::npos) << cl.helpText;
  EXPECT_EQ(cl.helpText.find("--screenshot"), std::string::npos) << cl.helpText;
}

TEST(CommandLine, WrongArgumentsAreRefusedWithTheirName) {
  struct Case {
    std::vector<std::string> args;
    std::string mentions;
  };
  // The message must quote the bad value, or the option's name when the value is missing or empty.
  // Several values would slip past a loose number reader: "2s" starts with a number, "nan" and
  // "inf" can be read as floating-point values, and "1e999" is too large for a double.
  const std::vector<Case> cases = {
      {{"--bogus"}, "--bogus"},
      {{"play"}, "play"},
      {{"--window"}, "--window"},
      {{"--window", "450"}, "450"},
      {{"--window", "0x800"}, "0x800"},
      {{"--window", "-450x800"}, "-450x800"},
      {{"--window", "450x800x2"}, "450x800x2"},
      {{"--window", "99999x800"}, "99999x800"},
      {{"--window", "450 x800"}, "450 x800"},
      {{"--run-for"}, "--run-for"},
      {{"--run-for", "-1"}, "-1"},
      {{"--run-for", "abc"}, "abc"},
      {{"--run-for", "nan"}, "nan"},
      {{"--run-for", "inf"}, "inf"},
      {{"--run-for", "2s"}, "2s"},
      {{"--run-for", "1e999"}, "1e999"},
      {{"--speed", "0"}, "0"},
      {{"--speed", "-3"}, "-3"},
      {{"--speed", "1e9"}, "1e9"},
      {{"--speed", ""}, "--speed"},
      {{"--fps", "0"}, "0"},
      {{"--fps", "241"}, "241"},
      {{"--fps", "30.5"}, "30.5"},
      {{"--data-dir"}, "--data-dir"},
      {{"--data-dir", ""}, "--data-dir"},
      {{"--screenshot"}, "--screenshot"},
      {{"--script"}, "--script"},
      {{"--ads"}, "--ads"},
      {{"--ads", "sometimes"}, "sometimes"},
      {{"--ads", "Always"}, "Always"},
      {{"--ads", ""}, "--ads"},
      {{"--ad-delay"}, "--ad-delay"},
      {{"--ad-delay", "-1"}, "-1"},
      {{"--ad-delay", "61"}, "61"},
      {{"--ad-delay", "1s"}, "1s"},
      {{"--locale", "../en"}, "../en"},
      {{"--locale", "EN"}, "EN"},
      {{"--locale", ""}, "--locale"},
  };
  for (const Case& c : cases) {
    CommandLineResult r = parseCommandLine(c.args);
    EXPECT_FALSE(r.options.has_value()) << c.args.front();
    EXPECT_NE(r.error.find(c.mentions), std::string::npos) << r.error;
    // An error is a single line, with no usage text after it.
    EXPECT_EQ(r.error.find('\n'), std::string::npos) << r.error;
  }
}

TEST(CommandLine, AdvertFillAndDelay) {
  const CommandLine defaults = parseOk({});
  EXPECT_EQ(defaults.adFill, AdFill::Always);
  EXPECT_FALSE(defaults.adDelay.has_value());  // the app picks one for a window or a headless run

  const std::vector<std::pair<std::string, AdFill>> fills = {
      {"always", AdFill::Always}, {"never", AdFill::Never}, {"flaky", AdFill::Flaky}};
  for (const auto& [word, fill] : fills) EXPECT_EQ(parseOk({"--ads", word}).adFill, fill) << word;

  // 0 and 60 are the ends of the accepted range; WrongArgumentsAreRefusedWithTheirName has -1 and
  // 61 refused.
  for (const auto& [text, seconds] :
       std::vector<std::pair<std::string, double>>{{"0", 0.0}, {"1.5", 1.5}, {"60", 60.0}}) {
    CommandLine cl = parseOk({"--ad-delay", text});
    ASSERT_TRUE(cl.adDelay.has_value()) << text;
    EXPECT_DOUBLE_EQ(*cl.adDelay, seconds);
  }
}

TEST(CommandLine, ZeroRunTimeIsAllowed) {
  // Loads the scene, draws one frame and stops: useful for a quick screenshot.
  CommandLine cl = parseOk({"--run-for", "0"});
  // A run time of 0 is present in the optional, unlike no --run-for at all, so code that reads it
  // must test for presence and not for a value above 0.
  ASSERT_TRUE(cl.runFor.has_value());
  EXPECT_EQ(*cl.runFor, 0.0);
}

TEST(CommandLine, UsageNamesEveryOption) {
  const std::string usage = usageText();
  // This list is kept by hand: an option new to the parser is checked against the usage text only
  // once it is added here.
  for (const char* option :
       {"--help",     "--version", "--window",     "--fullscreen", "--data-dir", "--assets-dir",
        "--headless", "--run-for", "--speed",      "--screenshot", "--script",   "--fresh",
        "--scene",    "--font",    "--store-host", "--package-id", "--ads",      "--ad-delay",
        "--locale",   "ad-watch",  "prefs"})
    EXPECT_NE(usage.find(option), std::string::npos) << option;
}

}  // namespace
}  // namespace eb
