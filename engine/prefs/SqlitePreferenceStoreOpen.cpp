#include "engine/prefs/SqliteFile.h"
#include "engine/prefs/SqlitePreferenceStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <system_error>
#include <utility>

// Opening a save: the lock, the file judged, and a spoilt one moved aside and rebuilt from the
// rows that could be read.
namespace eb {

namespace fs = std::filesystem;
using namespace sqlitefile;

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::open(const std::string& path, Reporter report,
                                                                   Access access, Start start) {
  auto say = [&report](const std::string& line) {
    if (report) report(line);
  };
  const bool readOnly = access == Access::ReadOnly;
  std::error_code ec;
  int lock = -1;
  if (!readOnly) {
    fs::path parent = fs::path(path).parent_path();
    if (!parent.empty()) fs::create_directories(parent, ec);
    std::string holder;
    lock = lockSave(path, holder);
    if (lock == -1) {
      say("prefs: " + path + " is in use by another running estateblock (process " + holder +
          "); close that one first");
      return nullptr;
    }
    if (lock < 0) {
      say("prefs: cannot lock " + path + ": " + holder);
      return nullptr;
    }
  }
  auto unlock = [&lock] {
    if (lock >= 0) ::close(lock);
    lock = -1;
  };
  if (start == Start::Empty && !readOnly) {
    // Only under the lock: a running game's save is never touched.
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) fs::remove(path + suffix, ec);
    if (fs::exists(path, ec)) {
      say("prefs: cannot delete " + path + " to start empty");
      unlock();
      return nullptr;
    }
  }

  // SQLite takes a file of 0 or 1 byte for an empty database and deletes its WAL as it opens it,
  // even for reading, while the WAL may hold every save since the last checkpoint: such a pair
  // counts as a WAL alone.
  const bool hasWal = fs::exists(path + "-wal", ec);
  const bool emptyBesideWal = hasWal && fs::is_regular_file(path, ec) && fs::file_size(path, ec) <= 1 &&
                              fs::file_size(path + "-wal", ec) > 0;
  if (readOnly && (!fs::exists(path, ec) || emptyBesideWal)) {
    // Nothing saved yet: an empty store that writes nothing.
    return std::unique_ptr<SqlitePreferenceStore>(
        new SqlitePreferenceStore(path, nullptr, MemoryPreferenceStore(), std::move(report), -1));
  }

  std::string movedTo;
  if (!readOnly && hasWal && (!fs::exists(path, ec) || emptyBesideWal)) {
    // A WAL without its database may hold the last saves: SQLite would drop it, so it is kept.
    std::string why;
    movedTo = moveAside(path, why);
    if (movedTo.empty()) {
      say("prefs: " + path + "-wal has no database and could not be moved aside (" + why + ")");
      unlock();
      return nullptr;
    }
    say("prefs: " + path + "-wal was left without its database" +
        (emptyBesideWal ? " (the file is empty)" : "") + "; moved it to " + movedTo +
        "-wal and started with an empty store");
  }

  Inspection found = inspect(path, readOnly);
  if (found.outcome == Outcome::Bad && !readOnly) {
    std::string why;
    movedTo = moveAside(path, why);
    if (movedTo.empty()) {
      say("prefs: " + path + " is not a readable preference store (" + found.why +
          ") and could not be moved aside (" + why + "); it was left untouched");
      unlock();
      return nullptr;
    }
    say("prefs: " + path + " is not a readable preference store (" + found.why + "); moved it to " + movedTo +
        " and started with an empty store");
    found = inspect(path, false);
  }
  if (found.outcome != Outcome::Ok) {
    say("prefs: cannot open " + path + ": " + found.why);
    unlock();
    return nullptr;
  }

  std::vector<BadRow> bad = std::move(found.badRows);
  const bool rebuild = !bad.empty() || !found.damage.empty();
  if (rebuild) {
    const std::string stamp = utcStampNow();
    std::string saying = bad.empty() ? "prefs: " + path + " is damaged (" + found.damage + ")"
                                     : "prefs: " + std::to_string(bad.size()) + " unreadable value" +
                                           (bad.size() == 1 ? "" : "s") + " in " + path + " (\"" +
                                           bad.front().key + "\": " + bad.front().why + ")";
    if (!readOnly && found.readOnly.empty()) {
      // The readable rows go into a fresh file, the old one is kept aside as it was, and each
      // unreadable value is kept as a text under "<key>.backup-<stamp>".
      sqlite3_close_v2(found.db);
      found.db = nullptr;
      std::string why;
      movedTo = moveAside(path, why);
      Inspection fresh = movedTo.empty() ? Inspection{} : inspect(path, false);
      if (fresh.outcome != Outcome::Ok) {
        say(saying + "; could not set the file aside (" + (movedTo.empty() ? why : fresh.why) + ")");
        unlock();
        return nullptr;
      }
      found.db = fresh.db;
      found.version = fresh.version;
      for (const Entry& e : found.values.entries())
        if (auto v = PrefValue::parse(e.kind, e.value)) found.values.put(e.key, std::move(*v));
      for (const BadRow& row : bad) {
        const std::string base = row.key + ".backup-" + stamp;
        std::string name = base;
        for (int n = 2; found.values.hasKey(name); ++n) name = base + "-" + std::to_string(n);
        found.values.setString(name, row.value);
      }
      saying += "; kept the readable values, moved the file to " + movedTo;
      if (!bad.empty()) saying += " and kept each unreadable value under \"<key>.backup-" + stamp + "\"";
    } else {
      saying += "; they are left out";
    }
    say(saying);
  }

  std::unique_ptr<SqlitePreferenceStore> store(
      new SqlitePreferenceStore(path, found.db, std::move(found.values), std::move(report), lock));
  lock = -1;
  store->movedAside_ = std::move(movedTo);
  store->readOnly_ = std::move(found.readOnly);
  store->formatVersion_ = found.version;
  // A read-only file never commits, and its table may not be ours.
  if (readOnly || !store->readOnly_.empty()) return store;
  if (!store->prepareStatements()) {
    say("prefs: cannot open " + path + ": " + errorText(store->db_, sqlite3_errcode(store->db_)));
    return nullptr;
  }
  if (rebuild) store->commitAll();
  return store;
}

SqlitePreferenceStore::SqlitePreferenceStore(std::string path, sqlite3* db, MemoryPreferenceStore values,
                                             Reporter report, int lock)
    : path_(std::move(path)), db_(db), values_(std::move(values)), report_(std::move(report)), lock_(lock) {}

SqlitePreferenceStore::~SqlitePreferenceStore() {
  if (upsert_ != nullptr) commitAll();
  for (sqlite3_stmt* s : {begin_, update_, upsert_, commit_, rollback_}) sqlite3_finalize(s);
  sqlite3_close_v2(db_);
  // The lock goes last: another instance may open the file once it is closed.
  if (lock_ >= 0) ::close(lock_);
}

}  // namespace eb
