#pragma once
// The save file as SQLite sees it, below SqlitePreferenceStore: opening a file and judging what
// it holds (our layout, the format version, rows that cannot be read, damage, a schema that runs
// code on a write), moving a spoilt file aside with its companions, copying a whole database and
// the lock that keeps a second game off a save. No state: each call stands alone.
#include "engine/prefs/MemoryPreferenceStore.h"

#include <string>
#include <vector>

struct sqlite3;

namespace eb::sqlitefile {

enum class Outcome { Ok, Bad, Failed };

// A row that could not be read, with its key and value as text, so that they can be kept.
struct BadRow {
  std::string key;
  std::string value;
  std::string why;
};

struct Inspection {
  Outcome outcome = Outcome::Failed;
  std::string why;
  sqlite3* db = nullptr;  // open when Ok (and not read-only)
  MemoryPreferenceStore values;
  int version = 0;              // the file's save format as found
  std::string readOnly;         // why nothing may be written to it; empty when it may
  std::vector<BadRow> badRows;  // Ok with bad rows: the file must be rebuilt from values
  std::string damage;           // Ok with every row read but the file unfit to write: rebuilt as well
  bool hasPrefs = false;        // the file has a prefs table
};

std::string errorText(sqlite3* db, int rc);
// readOnly: nothing is written; deep also asks of a read-only look what a writer would find
// (damage, a foreign schema), as an import does before it takes a file's rows.
Inspection inspect(const std::string& path, bool readOnly, bool deep = false);
// The stamp of the game's backup keys: UTC, as SaveGuard writes them.
std::string utcStampNow();
// Renames path and its companions to aside, aside-wal, ..., so that the aside copy opens with
// its WAL in any SQLite tool. Returns the aside path, or empty (and why) on failure. Without a
// file at path only the companions move (a WAL whose database is gone).
std::string moveAside(const std::string& path, std::string& why);
// The whole of from's main database into to's, in one pass of SQLite's online backup.
int copyDatabase(sqlite3* to, sqlite3* from);
// Holds an exclusive lock on "<path>.lock" for as long as the descriptor stays open, with the
// holder's process id inside. -1 when another process holds it (*holder then says which).
int lockSave(const std::string& path, std::string& holder);

}  // namespace eb::sqlitefile
