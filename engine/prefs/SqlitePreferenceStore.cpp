#include "engine/prefs/SqlitePreferenceStore.h"

#include "engine/prefs/SqliteFile.h"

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

// The key cache and its commits: every value is read from memory and written to the file in one
// transaction per save.
namespace eb {

namespace fs = std::filesystem;
using namespace sqlitefile;

bool SqlitePreferenceStore::prepareStatements() {
  // The kinds bound below are always the three the table's check allows, and SQLite builds a
  // throwaway table for that IN list on every row it writes: a third of each commit. The check
  // stays in the file for other tools.
  if (sqlite3_exec(db_, "PRAGMA ignore_check_constraints = 1", nullptr, nullptr, nullptr) != SQLITE_OK)
    return false;
  auto prepare = [this](const char* sql, sqlite3_stmt*& out) {
    return sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &out, nullptr) == SQLITE_OK;
  };
  return prepare("BEGIN IMMEDIATE", begin_) &&
         prepare("UPDATE prefs SET kind = ?2, value = ?3 WHERE key = ?1", update_) &&
         prepare(
             "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
             "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
             upsert_) &&
         prepare("COMMIT", commit_) && prepare("ROLLBACK", rollback_);
}

std::string SqlitePreferenceStore::getString(const std::string& key, const std::string& fallback) const {
  return values_.getString(key, fallback);
}

void SqlitePreferenceStore::setString(std::string_view key, const std::string& value) {
  values_.setString(key, value);
}

std::int32_t SqlitePreferenceStore::getInt(const std::string& key, std::int32_t fallback) const {
  return values_.getInt(key, fallback);
}

void SqlitePreferenceStore::setInt(std::string_view key, std::int32_t value) {
  values_.setInt(key, value);
}

float SqlitePreferenceStore::getFloat(const std::string& key, float fallback) const {
  return values_.getFloat(key, fallback);
}

void SqlitePreferenceStore::setFloat(std::string_view key, float value) {
  // The memory store drops NaN, which SQLite would store as NULL and the table refuse.
  values_.setFloat(key, value);
}

bool SqlitePreferenceStore::hasKey(const std::string& key) const {
  return values_.hasKey(key);
}

std::optional<PreferenceStore::Kind> SqlitePreferenceStore::kindOf(const std::string& key) const {
  return values_.kindOf(key);
}

void SqlitePreferenceStore::save() {
  savePending_ = true;
}

bool SqlitePreferenceStore::flush() {
  if (!savePending_) return true;
  if (!commitAll()) return false;
  savePending_ = false;
  return true;
}

std::vector<PreferenceStore::Entry> SqlitePreferenceStore::entries() const {
  return values_.entries();
}

void SqlitePreferenceStore::reportOnce(const std::string& message) {
  if (failing_) return;
  failing_ = true;
  if (report_) report_(message);
}

bool SqlitePreferenceStore::commitAll(bool replaceAll) {
  if (!values_.hasUncommitted() && !replaceAll) return true;
  if (!readOnly_.empty()) return false;
  if (db_ == nullptr) {
    reportOnce("prefs: " + path_ + " was opened read-only; nothing is saved");
    return false;
  }
  auto run = [](sqlite3_stmt* s) {
    int rc = sqlite3_step(s);
    sqlite3_reset(s);
    return rc == SQLITE_DONE;
  };
  bool ok = run(begin_);
  if (ok && replaceAll) ok = sqlite3_exec(db_, "DELETE FROM prefs", nullptr, nullptr, nullptr) == SQLITE_OK;
  if (ok) {
    auto write = [&run](sqlite3_stmt* s, const std::string& key, const PrefValue& v) {
      sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), nullptr);
      sqlite3_bind_text(s, 2, PrefValue::kindName(v.kind), -1, nullptr);
      switch (v.kind) {
        case Kind::Text:
          sqlite3_bind_text(s, 3, v.text.data(), static_cast<int>(v.text.size()), nullptr);
          break;
        case Kind::Int:
          sqlite3_bind_int(s, 3, v.integer);
          break;
        case Kind::Float:
          sqlite3_bind_double(s, 3, static_cast<double>(v.real));
          break;
      }
      const bool done = run(s);
      sqlite3_clear_bindings(s);
      return done;
    };
    ok = values_.visitUncommitted([this, &write](const std::string& key, const PrefValue& v) {
      // A frame rewrites keys the file holds: an UPDATE through the key's index costs less than
      // an INSERT that turns into one. A key new to the file takes the upsert.
      if (!write(update_, key, v)) return false;
      return sqlite3_changes(db_) > 0 || write(upsert_, key, v);
    });
    if (ok) ok = run(commit_);
  }
  if (!ok) {
    std::string why = sqlite3_errmsg(db_);
    if (!sqlite3_get_autocommit(db_)) run(rollback_);
    reportOnce("prefs: could not save to " + path_ + ": " + why + "; the game keeps trying");
    return false;
  }
  values_.markCommitted();
  failing_ = false;
  return true;
}

}  // namespace eb
