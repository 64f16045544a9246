#pragma once
// The preference store kept in a SQLite database file, so that other tools can read a save:
//   prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL CHECK (kind IN ('text','int','float')), value NOT NULL)
//
// Values live in memory: writes are visible at once, and flush() commits the keys written since
// the last commit in one transaction when a save was asked for. The file is in WAL mode, so a
// process killed at any moment loses at most the writes since the last flush and the file always
// opens afterwards.
//
// The file records its save format in SQLite's user_version. A file of an older format is
// brought up to the current one when it is opened, one migration step per version (a file
// made before the version was kept reads as 0). A file of a newer format, or of a version this
// game never wrote, is read as far as its rows allow and never written: readOnly() says why,
// and the caller decides (the game stops; a tool may still read it).
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/PreferenceStore.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace eb {

class SqlitePreferenceStore final : public PreferenceStore {
 public:
  // Receives one line for each thing a player should know about the save file.
  using Reporter = std::function<void(const std::string&)>;

  // The save format this game writes.
  static constexpr int kFormatVersion = 1;

  enum class Access {
    // The game's own use: one process at a time, through an exclusive lock on "<path>.lock"
    // (held until the store is destroyed; a second opener is refused, naming the holder).
    ReadWrite,
    // Reading only (the prefs list and get commands): no lock, nothing created, moved or
    // written, so it works while the game runs and in a folder that cannot be written.
    ReadOnly,
  };

  // Opens the store file at path, creating it (and its folder) when absent. A file that is not
  // a preference store of ours (not a database, corrupt, another layout) is renamed aside with
  // its -wal and -shm as "<path>.corrupt-YYYYMMDD-HHMMSS", never deleted, and the store starts
  // empty; so is a -wal left without its database, or beside an empty file (SQLite would delete
  // that -wal). Rows that cannot be read (a value that does not fit its kind, a key that is not
  // a text) cost only themselves: the readable rows go into a fresh file, the old one is set
  // aside as above, and each unreadable value is kept as a text under
  // "<key>.backup-YYYYMMDD-HHMMSS" (UTC); a file whose rows all read but whose key index is
  // damaged (later writes would fail) is rebuilt the same way. report hears each of these in one line.
  // A file whose header SQLite would open read-only, or that holds a trigger or an index of its
  // own on prefs (they would run or refuse on every save), is rebuilt from its rows the same way.
  // nullptr when the file cannot be opened, created or locked (the reason goes to report).
  // Start::Empty deletes the file and its companions first, once the lock is held.
  enum class Start { AsSaved, Empty };
  static std::unique_ptr<SqlitePreferenceStore> open(const std::string& path, Reporter report = {},
                                                     Access access = Access::ReadWrite,
                                                     Start start = Start::AsSaved);

  // Commits whatever is still pending, then closes the file.
  ~SqlitePreferenceStore() override;
  SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
  SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

  using PreferenceStore::getInt;
  using PreferenceStore::getString;

  std::string getString(const std::string& key, const std::string& fallback) const override;
  void setString(std::string_view key, const std::string& value) override;
  std::int32_t getInt(const std::string& key, std::int32_t fallback) const override;
  void setInt(std::string_view key, std::int32_t value) override;
  float getFloat(const std::string& key, float fallback) const override;
  void setFloat(std::string_view key, float value) override;
  bool hasKey(const std::string& key) const override;
  std::optional<Kind> kindOf(const std::string& key) const override;
  void save() override;
  bool flush() override;
  std::vector<Entry> entries() const override;

  // Commits every write not yet committed, whether a save was asked for or not: a clean exit
  // loses nothing. False when the commit failed. replaceAll: the file's rows become exactly
  // those in memory.
  bool commitAll(bool replaceAll = false);

  // Writes a copy of what is committed to file as one SQLite database (the online backup API:
  // consistent while the game keeps writing), through a temporary file renamed into place, so
  // file is either the old one or a whole copy. False, with the reason in why, on failure.
  // The temporary file is file + ".part": one left by a copy killed half-way is replaced, a
  // failed copy removes its own, and a file of that name the game did not write (not a
  // database, not a plain file) stays untouched and the copy is refused.
  bool copyTo(const std::string& file, std::string& why) const;

  // Reads the rows of file when it is a save this game opens as it is: a database whose prefs
  // table has our layout, of a format this game writes, every row readable, nothing damaged,
  // no trigger and no index of its own. Otherwise false, with one line saying what it is not.
  // Reads only.
  static bool readSave(const std::string& file, MemoryPreferenceStore& rows, std::string& why);
  // readSave's verdict alone: empty when file is such a save.
  static std::string checkSave(const std::string& file);
  // Makes rows (from readSave) the whole save, in one transaction under the lock this store
  // holds; the store then holds them. Nothing of the other file but its rows comes in. False,
  // with the reason in why, when nothing was replaced.
  bool replaceWith(const MemoryPreferenceStore& rows, std::string& why);

  const std::string& path() const { return path_; }
  // Nothing is ever written to a file of a newer or unknown format; empty when the file is
  // writable, otherwise one line saying why not. Commits then fail without touching the file.
  const std::string& readOnly() const { return readOnly_; }
  // The file's save format as found (0: made before it was recorded).
  int formatVersion() const { return formatVersion_; }
  // Where open() moved a bad file; empty when it moved none.
  const std::string& movedAside() const { return movedAside_; }

 private:
  SqlitePreferenceStore(std::string path, sqlite3* db, MemoryPreferenceStore values, Reporter report,
                        int lock);
  bool prepareStatements();
  void reportOnce(const std::string& message);

  std::string path_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* update_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
  sqlite3_stmt* rollback_ = nullptr;
  MemoryPreferenceStore values_;
  bool savePending_ = false;
  bool failing_ = false;  // the last commit failed; said once until one succeeds
  Reporter report_;
  std::string movedAside_;
  std::string readOnly_;
  int formatVersion_ = kFormatVersion;
  int lock_ = -1;  // the lock file's descriptor; -1 when read-only
};

}  // namespace eb
