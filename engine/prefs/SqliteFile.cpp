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

namespace eb::sqlitefile {

namespace fs = std::filesystem;

namespace {

// A statement that finalizes itself.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) { rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  bool ok() const { return rc_ == SQLITE_OK && stmt_ != nullptr; }
  int rc() const { return rc_; }
  sqlite3_stmt* get() const { return stmt_; }

 private:
  sqlite3_stmt* stmt_ = nullptr;
  int rc_ = SQLITE_OK;
};

// Bad means the file is not ours to read; anything else (locked, no permission, disk full) is a
// failure to open, and the file is left alone.
Outcome classify(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT ? Outcome::Bad
                                                                                           : Outcome::Failed;
}

// A save holds rows, never code: triggers and views in a file (put there by another tool, or in
// a file imported) never run on our connections, and the schema is not trusted.
void distrustSchema(sqlite3* db) {
  sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
}

bool exec(sqlite3* db, const char* sql, int& rc) {
  rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
  return rc == SQLITE_OK;
}

std::string columnText(sqlite3_stmt* s, int col) {
  const auto* p = sqlite3_column_text(s, col);
  int n = sqlite3_column_bytes(s, col);
  return p == nullptr ? std::string()
                      : std::string(reinterpret_cast<const char*>(p), static_cast<std::size_t>(n));
}

// Checks that the prefs table has our layout; other tools may add tables beside it. A mismatch
// returns false with rc SQLITE_OK; a failure to read returns false with the error in rc.
bool hasOurLayout(sqlite3* db, std::string& why, int& rc) {
  // table_xinfo also lists hidden and generated columns, which table_info leaves out.
  Statement info(db, "SELECT name, type, \"notnull\", pk FROM pragma_table_xinfo('prefs') ORDER BY cid");
  if (!info.ok()) {
    rc = info.rc();
    why = errorText(db, rc);
    return false;
  }
  struct Column {
    const char* name;
    const char* type;
    bool notNull;
    int pk;
  };
  const Column expected[] = {{"key", "TEXT", false, 1}, {"kind", "TEXT", true, 0}, {"value", "", true, 0}};
  std::size_t n = 0;
  while ((rc = sqlite3_step(info.get())) == SQLITE_ROW) {
    if (n >= std::size(expected)) {
      rc = SQLITE_OK;
      why = "its prefs table has more columns than key, kind and value";
      return false;
    }
    const Column& c = expected[n++];
    std::string type = columnText(info.get(), 1);
    for (char& ch : type) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    bool notNull = sqlite3_column_int(info.get(), 2) != 0;
    if (columnText(info.get(), 0) != c.name || type != c.type || (c.notNull && !notNull) ||
        sqlite3_column_int(info.get(), 3) != c.pk) {
      rc = SQLITE_OK;
      why = std::string("its prefs table has another layout (column ") + std::to_string(n) + ")";
      return false;
    }
  }
  if (rc != SQLITE_DONE) {
    why = errorText(db, rc);
    return false;
  }
  rc = SQLITE_OK;
  if (n != std::size(expected)) {
    why = "its prefs table lacks columns";
    return false;
  }
  return true;
}

// The value of column col as text, whatever its storage class (BLOBs in hex).
std::string anyText(sqlite3_stmt* s, int col) {
  if (sqlite3_column_type(s, col) != SQLITE_BLOB) return columnText(s, col);
  const auto* p = static_cast<const unsigned char*>(sqlite3_column_blob(s, col));
  const int n = sqlite3_column_bytes(s, col);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out = "x'";
  for (int i = 0; i < n; ++i) {
    out += kHex[p[i] >> 4];
    out += kHex[p[i] & 15];
  }
  return out + "'";
}

// The quick check leaves indexes out: a key index that no longer matches its table reads well
// but fails every later write. The full check's first verdict other than a broken constraint;
// empty when there is none.
std::string indexDamage(sqlite3* db) {
  Statement check(db, "PRAGMA integrity_check");
  if (!check.ok()) return errorText(db, check.rc());
  int rc = SQLITE_OK;
  while ((rc = sqlite3_step(check.get())) == SQLITE_ROW) {
    std::string verdict = columnText(check.get(), 0);
    if (verdict != "ok" && verdict.find("constraint failed") == std::string::npos) return verdict;
  }
  return rc == SQLITE_DONE ? std::string() : errorText(db, rc);
}

// A save of ours holds its prefs table, that table's key index and nothing that runs or checks
// on a write: a trigger anywhere, or another index on prefs (a unique one can refuse every
// save), makes the file unfit to write. Empty when there is none.
std::string foreignSchema(sqlite3* db) {
  Statement s(db,
              "SELECT type, name FROM sqlite_master WHERE type = 'trigger' OR (tbl_name = 'prefs' COLLATE "
              "NOCASE AND type <> 'table' AND name <> 'sqlite_autoindex_prefs_1') ORDER BY type, name");
  if (!s.ok()) return errorText(db, s.rc());
  if (sqlite3_step(s.get()) != SQLITE_ROW) return {};
  return "it holds the " + columnText(s.get(), 0) + " \"" + columnText(s.get(), 1) +
         "\", which no save of ours has";
}

// SQLite opens a file whose header asks for a newer writer (byte 18 above 2) read-only without a
// word, and every commit then fails. Empty when the header is one SQLite writes.
std::string headerDamage(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  char header[20] = {};
  if (!in.read(header, sizeof header)) return {};
  if (std::memcmp(header, "SQLite format 3", 16) != 0) return {};
  const int write = static_cast<unsigned char>(header[18]);
  if (write == 1 || write == 2) return {};
  return "its header asks for a writer this SQLite is not (write version " + std::to_string(write) + ")";
}

// Reads every row into values. A row that cannot be used (a value that does not fit its kind, a
// kind or key of another sort) goes to bad instead; one bad row costs only itself.
bool loadRows(sqlite3* db, MemoryPreferenceStore& values, std::vector<BadRow>& bad, std::string& why,
              int& rc) {
  Statement rows(db, "SELECT key, kind, value FROM prefs");
  if (!rows.ok()) {
    rc = rows.rc();
    why = errorText(db, rc);
    return false;
  }
  sqlite3_stmt* s = rows.get();
  while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
    std::string key = anyText(s, 0);
    std::string kindName = anyText(s, 1);
    if (sqlite3_column_type(s, 0) != SQLITE_TEXT) {
      bad.push_back(BadRow{key, anyText(s, 2), "a key that is not a text"});
      continue;
    }
    if (values.hasKey(key)) {
      // Only a damaged key index lets a key in twice (the quick check does not compare indexes
      // with their tables); the first row stands, the second is kept aside like any bad row.
      bad.push_back(BadRow{key, anyText(s, 2), "a second row of the key"});
      continue;
    }
    auto kind = PrefValue::kindFromName(kindName);
    int type = sqlite3_column_type(s, 2);
    std::optional<PrefValue> value;
    if (kind == PreferenceStore::Kind::Text && type == SQLITE_TEXT) {
      value = PrefValue::ofText(columnText(s, 2));
    } else if (kind == PreferenceStore::Kind::Int && type == SQLITE_INTEGER) {
      sqlite3_int64 v = sqlite3_column_int64(s, 2);
      if (v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max())
        value = PrefValue::ofInt(static_cast<std::int32_t>(v));
    } else if (kind == PreferenceStore::Kind::Float && (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) {
      double v = sqlite3_column_double(s, 2);
      // Infinity is a float too; a finite value beyond the float range is not.
      if (!std::isnan(v) && (std::isinf(v) || std::fabs(v) <= std::numeric_limits<float>::max()))
        value = PrefValue::ofFloat(static_cast<float>(v));
    }
    if (!value) {
      bad.push_back(BadRow{key, anyText(s, 2), "the value does not fit its kind \"" + kindName + "\""});
      continue;
    }
    values.put(key, std::move(*value));
  }
  values.markCommitted();
  if (rc != SQLITE_DONE) {
    why = errorText(db, rc);
    return false;
  }
  rc = SQLITE_OK;
  return true;
}

// One step of the save format: brings a file of format N to N + 1 inside the open transaction
// (the version itself is recorded by the caller). False with the error in rc.
using Migration = bool (*)(sqlite3* db, int& rc);

// 0 is every file made before the format was recorded; its layout is format 1's.
bool recordFormat(sqlite3*, int& rc) {
  rc = SQLITE_OK;
  return true;
}

// kMigrations[N] takes format N to N + 1.
constexpr Migration kMigrations[] = {recordFormat};
static_assert(std::size(kMigrations) == SqlitePreferenceStore::kFormatVersion);

bool setVersion(sqlite3* db, int version, int& rc) {
  return exec(db, ("PRAGMA user_version = " + std::to_string(version)).c_str(), rc);
}

bool readVersion(sqlite3* db, int& version, int& rc) {
  Statement pragma(db, "PRAGMA user_version");
  if (!pragma.ok()) {
    rc = pragma.rc();
    return false;
  }
  rc = sqlite3_step(pragma.get());
  if (rc != SQLITE_ROW) return false;
  version = sqlite3_column_int(pragma.get(), 0);
  rc = SQLITE_OK;
  return true;
}

std::string readOnlyReason(const std::string& path, int version) {
  const std::string known = std::to_string(SqlitePreferenceStore::kFormatVersion);
  if (version > SqlitePreferenceStore::kFormatVersion)
    return path + " was saved by a newer version of the game (save format " + std::to_string(version) +
           "; this version knows formats up to " + known + ")";
  return path + " has save format " + std::to_string(version) +
         ", which no version of the game writes (this one writes " + known +
         "), so it is read but never written";
}

// A file name as an SQLite URI path.
std::string uriPath(const std::string& path) {
  // An absolute path takes an empty authority ("file:///..."), so that one starting with "//"
  // is not read as a host.
  std::string out = path.starts_with('/') ? "file://" : "file:";
  for (char c : path) {
    if (c == '?' || c == '#' || c == '%') {
      char buf[4];
      std::snprintf(buf, sizeof buf, "%%%02X", static_cast<unsigned char>(c));
      out += buf;
    } else {
      out += c;
    }
  }
  return out;
}

// Opens the file without writing to it: read-only, or, when even that needs a write (a WAL-mode
// file in a folder where no -shm can be made) and no WAL is waiting, as an immutable file.
int openReadOnly(const std::string& path, sqlite3*& db) {
  int rc = sqlite3_open_v2((uriPath(path) + "?mode=ro").c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                           nullptr);
  if (rc == SQLITE_OK) distrustSchema(db);
  if (rc == SQLITE_OK) rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
  std::error_code ec;
  if (rc == SQLITE_OK || fs::exists(path + "-wal", ec)) return rc;
  sqlite3_close_v2(db);
  db = nullptr;
  rc = sqlite3_open_v2((uriPath(path) + "?immutable=1").c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                       nullptr);
  if (rc == SQLITE_OK) distrustSchema(db);
  return rc;
}

std::string timestampNow() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char buffer[32];
  std::size_t n = std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &local);
  return std::string(buffer, n);
}

// The files SQLite keeps beside a database; a journal left by another tool must not be taken
// for one of the fresh file.
constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

bool anyExists(const std::string& base) {
  std::error_code ec;
  if (fs::exists(base, ec)) return true;
  for (const char* suffix : kCompanions)
    if (fs::exists(base + suffix, ec)) return true;
  return false;
}

}  // namespace

std::string errorText(sqlite3* db, int rc) {
  std::string text = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  return text.empty() ? sqlite3_errstr(rc) : text;
}

// readOnly: nothing is written; deep also asks of a read-only look what a writer would find
// (damage, a foreign schema), as an import does before it takes a file's rows.
Inspection inspect(const std::string& path, bool readOnly, bool deep) {
  Inspection r;
  sqlite3* db = nullptr;
  int rc = readOnly ? openReadOnly(path, db)
                    : sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  auto giveUp = [&](Outcome outcome, std::string why) {
    r.outcome = outcome;
    r.why = std::move(why);
    sqlite3_close_v2(db);
    r.db = nullptr;
    return std::move(r);
  };
  if (rc != SQLITE_OK) return giveUp(classify(rc), errorText(db, rc));
  distrustSchema(db);
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, 2000);
  // Until the file is known to be ours, closing must not checkpoint a WAL into it: a bad file
  // is moved aside together with its WAL, exactly as found.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

  {
    Statement check(db, "PRAGMA quick_check");
    if (!check.ok()) return giveUp(classify(check.rc()), errorText(db, check.rc()));
    // A row that breaks a constraint (a kind outside the check) is no damage to the file: the
    // rows are judged one by one below.
    while ((rc = sqlite3_step(check.get())) == SQLITE_ROW) {
      std::string verdict = columnText(check.get(), 0);
      if (verdict != "ok" && verdict.find("constraint failed") == std::string::npos)
        return giveUp(Outcome::Bad, "integrity check: " + verdict);
    }
    if (rc != SQLITE_DONE) return giveUp(classify(rc), errorText(db, rc));
  }
  // Read-only by its header: the rows are read as they are and the file is rebuilt.
  const std::string header = !readOnly && sqlite3_db_readonly(db, "main") == 1 ? headerDamage(path) : "";

  bool empty = true;
  bool hasPrefs = false;
  {
    Statement tables(db, "SELECT name FROM sqlite_master WHERE type = 'table'");
    if (!tables.ok()) return giveUp(classify(tables.rc()), errorText(db, tables.rc()));
    while ((rc = sqlite3_step(tables.get())) == SQLITE_ROW) {
      empty = false;
      if (columnText(tables.get(), 0) == "prefs") hasPrefs = true;
    }
    if (rc != SQLITE_DONE) return giveUp(classify(rc), errorText(db, rc));
  }
  r.hasPrefs = hasPrefs;
  if (!readVersion(db, r.version, rc)) return giveUp(classify(rc), errorText(db, rc));

  std::string why;
  if (r.version < 0 || r.version > SqlitePreferenceStore::kFormatVersion) {
    // Not ours to change: no journal mode, no table, no checkpoint on close, and the connection
    // refuses writes. Rows this version cannot read are left out, never moved aside.
    r.readOnly = readOnlyReason(path, r.version);
    rc = SQLITE_OK;
    if (hasPrefs && (!hasOurLayout(db, why, rc) || !loadRows(db, r.values, r.badRows, why, rc))) {
      if (rc != SQLITE_OK) return giveUp(classify(rc), why);
      r.values = MemoryPreferenceStore();
      r.readOnly += " (its rows are not readable by this version: " + why + ")";
    }
    if (!exec(db, "PRAGMA query_only = 1", rc)) return giveUp(classify(rc), errorText(db, rc));
    r.outcome = Outcome::Ok;
    r.db = db;
    return r;
  }
  if (!empty && !hasPrefs) return giveUp(Outcome::Bad, "it is a database without a prefs table");

  if (hasPrefs && r.version < SqlitePreferenceStore::kFormatVersion && !readOnly && header.empty()) {
    // Every step and the check of the result in one transaction: a file that turns out not to
    // be ours is rolled back and moved aside exactly as it was found.
    if (!exec(db, "BEGIN IMMEDIATE", rc)) return giveUp(classify(rc), errorText(db, rc));
    bool ok = true;
    for (int v = r.version; ok && v < SqlitePreferenceStore::kFormatVersion; ++v)
      ok = kMigrations[v](db, rc) && setVersion(db, v + 1, rc);
    if (!ok) why = errorText(db, rc);
    if (ok) ok = hasOurLayout(db, why, rc) && loadRows(db, r.values, r.badRows, why, rc);
    if (ok) ok = exec(db, "COMMIT", rc);
    if (!ok) {
      const int failed = rc;
      if (why.empty()) why = errorText(db, rc);
      sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
      return giveUp(failed == SQLITE_OK ? Outcome::Bad : classify(failed), why);
    }
  } else if (hasPrefs) {
    rc = SQLITE_OK;
    if (!hasOurLayout(db, why, rc) || !loadRows(db, r.values, r.badRows, why, rc))
      return giveUp(rc == SQLITE_OK ? Outcome::Bad : classify(rc), why);
  }
  // With its rows read, a file that is damaged elsewhere, or that holds what would run or
  // refuse on a write, is rebuilt from them.
  if (hasPrefs && (!readOnly || deep)) {
    r.damage = indexDamage(db);
    if (r.damage.empty()) r.damage = foreignSchema(db);
  }
  if (!header.empty()) {
    // No journal mode, no table, no migration can be written: the caller rebuilds the file.
    r.damage = header;
    r.outcome = Outcome::Ok;
    r.db = db;
    return r;
  }
  if (readOnly) {
    // Everything is in memory now; nothing is ever written back.
    sqlite3_close_v2(db);
    r.outcome = Outcome::Ok;
    return r;
  }

  // synchronous=NORMAL: in WAL mode a commit is in the operating system's hands when COMMIT
  // returns, so a killed process loses nothing committed, and no fsync is paid per frame. A power
  // cut may lose the last commits but never corrupts the file.
  if (!exec(db, "PRAGMA journal_mode=WAL", rc) || !exec(db, "PRAGMA synchronous=NORMAL", rc))
    return giveUp(classify(rc), errorText(db, rc));
  if (!hasPrefs) {
    // A new save starts at the current format.
    const bool made = exec(db, "BEGIN IMMEDIATE", rc) &&
                      exec(db,
                           "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL CHECK (kind IN "
                           "('text','int','float')), value NOT NULL)",
                           rc) &&
                      setVersion(db, SqlitePreferenceStore::kFormatVersion, rc) && exec(db, "COMMIT", rc);
    if (!made) return giveUp(classify(rc), errorText(db, rc));
    r.version = SqlitePreferenceStore::kFormatVersion;
  }
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  // A commit runs inside a frame: when another tool holds the file, give up quickly and retry
  // next frame rather than freeze the game.
  sqlite3_busy_timeout(db, 50);
  r.outcome = Outcome::Ok;
  r.db = db;
  return r;
}

// The stamp of the game's backup keys: UTC, as SaveGuard writes them.
std::string utcStampNow() {
  std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char buffer[32];
  std::size_t n = std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &utc);
  return std::string(buffer, n);
}

// Renames path and its companions to aside, aside-wal, ..., so that the aside copy opens with
// its WAL in any SQLite tool. Returns the aside path, or empty (and why) on failure. Without a
// file at path only the companions move (a WAL whose database is gone).
std::string moveAside(const std::string& path, std::string& why) {
  std::string stem = path + ".corrupt-" + timestampNow();
  std::string aside = stem;
  for (int n = 2; anyExists(aside); ++n) aside = stem + "-" + std::to_string(n);
  std::error_code ec;
  if (fs::exists(path, ec)) fs::rename(path, aside, ec);
  if (ec) {
    why = ec.message();
    return {};
  }
  for (const char* suffix : kCompanions) {
    std::string from = path + suffix;
    if (fs::exists(from, ec)) fs::rename(from, aside + suffix, ec);
  }
  return aside;
}

// The whole of from's main database into to's, in one pass of SQLite's online backup.
int copyDatabase(sqlite3* to, sqlite3* from) {
  sqlite3_backup* backup = sqlite3_backup_init(to, "main", from, "main");
  if (backup == nullptr) return sqlite3_errcode(to);
  int rc = SQLITE_OK;
  do {
    rc = sqlite3_backup_step(backup, -1);
  } while (rc == SQLITE_BUSY || rc == SQLITE_LOCKED);
  const int finished = sqlite3_backup_finish(backup);
  return rc == SQLITE_DONE ? finished : rc;
}

// Holds an exclusive lock on "<path>.lock" for as long as the descriptor stays open, with the
// holder's process id inside. -1 when another process holds it (*holder then says which).
int lockSave(const std::string& path, std::string& holder) {
  const std::string lockFile = path + ".lock";
  int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    holder = std::strerror(errno);
    return -2;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    char buf[32] = {};
    const ssize_t n = ::pread(fd, buf, sizeof buf - 1, 0);
    holder = n > 0 ? std::string(buf, static_cast<std::size_t>(n)) : std::string("?");
    while (!holder.empty() && (holder.back() == '\n' || holder.back() == ' ')) holder.pop_back();
    ::close(fd);
    return -1;
  }
  const std::string pid = std::to_string(::getpid()) + "\n";
  if (::ftruncate(fd, 0) == 0) (void)!::pwrite(fd, pid.data(), pid.size(), 0);
  return fd;
}

}  // namespace eb::sqlitefile
