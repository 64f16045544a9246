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

// Export and import: a save copied out as one file, and a file checked as the next start would
// read it before its rows replace the save's.
namespace eb {

namespace fs = std::filesystem;
using namespace sqlitefile;

namespace {

// What a copy killed half-way leaves under its temporary name: nothing, a file SQLite created
// and had not written yet, or a database begun from its first page. Anything else by that name
// is someone else's and stays.
bool partIsOurs(const std::string& part) {
  std::error_code ec;
  const fs::file_status status = fs::symlink_status(part, ec);
  if (status.type() == fs::file_type::not_found) return true;
  if (ec || status.type() != fs::file_type::regular) return false;
  static constexpr char kHeader[] = "SQLite format 3";  // with its NUL: the file's first 16 bytes
  char head[sizeof kHeader] = {};
  std::ifstream in(part, std::ios::binary);
  if (!in) return false;
  in.read(head, sizeof head);
  if (in.gcount() == 0 && fs::file_size(part, ec) == 0 && !ec) return true;
  return in.gcount() == sizeof head && std::memcmp(head, kHeader, sizeof head) == 0;
}

// The temporary copy and the files SQLite keeps beside it.
void removePart(const std::string& part) {
  std::error_code ec;
  for (const char* extra : {"", "-wal", "-shm", "-journal"}) fs::remove(part + extra, ec);
}

}  // namespace

bool SqlitePreferenceStore::copyTo(const std::string& file, std::string& why) const {
  if (db_ == nullptr) {
    why = "the save is not open";
    return false;
  }
  const std::string part = file + ".part";
  std::error_code ec;
  if (!partIsOurs(part)) {
    why = "cannot write " + file + ": " + part + " is in the way and was not written by this game";
    return false;
  }
  removePart(part);
  sqlite3* out = nullptr;
  int rc = sqlite3_open_v2(part.c_str(), &out, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc == SQLITE_OK) {
    rc = copyDatabase(out, db_);
    // A rollback-journal file: the copy stays one file, even after it is read.
    if (rc == SQLITE_OK) rc = sqlite3_exec(out, "PRAGMA journal_mode = DELETE", nullptr, nullptr, nullptr);
  }
  if (rc != SQLITE_OK) why = "cannot copy the save to " + file + ": " + sqlite3_errstr(rc);
  // Closing checkpoints the copy's own journal, so the copy is one file.
  if (sqlite3_close(out) != SQLITE_OK && rc == SQLITE_OK) {
    rc = SQLITE_ERROR;
    why = "cannot close the copy " + file;
  }
  if (rc == SQLITE_OK) {
    std::filesystem::rename(part, file, ec);
    if (!ec) return true;
    why = "cannot write " + file + ": " + ec.message();
  }
  removePart(part);
  return false;
}

std::string SqlitePreferenceStore::checkSave(const std::string& file) {
  MemoryPreferenceStore rows;
  std::string why;
  readSave(file, rows, why);
  return why;
}

bool SqlitePreferenceStore::readSave(const std::string& file, MemoryPreferenceStore& rows, std::string& why) {
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) {
    why = file + " is not a file";
    return false;
  }
  Inspection found = inspect(file, true, true);
  // A file of another format comes back open, for a reader that keeps it.
  sqlite3_close_v2(found.db);
  found.db = nullptr;
  if (found.outcome != Outcome::Ok)
    why = file + " is not a save of this game: " + found.why;
  else if (!found.hasPrefs)
    why = file + " is not a save of this game (it has no prefs table)";
  else if (!found.readOnly.empty())
    why = found.readOnly;
  else if (!found.badRows.empty())
    why = file + " has " + std::to_string(found.badRows.size()) + " unreadable value" +
          (found.badRows.size() == 1 ? "" : "s") + " (\"" + found.badRows.front().key +
          "\": " + found.badRows.front().why + ")";
  else if (!found.damage.empty())
    why = file + " is not a save of this game as it stands: " + found.damage;
  else
    why.clear();
  if (!why.empty()) return false;
  rows = std::move(found.values);
  return true;
}

bool SqlitePreferenceStore::replaceWith(const MemoryPreferenceStore& rows, std::string& why) {
  if (db_ == nullptr || lock_ < 0 || !readOnly_.empty()) {
    why = "the save is not open for writing";
    return false;
  }
  if (!commitAll()) {
    why = "cannot commit the save before replacing it";
    return false;
  }
  // Only rows move: the file keeps its own table, and nothing of the other file's schema comes.
  MemoryPreferenceStore next;
  for (const Entry& e : rows.entries())
    if (const PrefValue* v = rows.find(e.key)) next.put(e.key, *v);
  std::swap(values_, next);
  if (!commitAll(true)) {
    std::swap(values_, next);
    why = "cannot replace " + path_ + ": " + sqlite3_errmsg(db_);
    return false;
  }
  return true;
}

}  // namespace eb
