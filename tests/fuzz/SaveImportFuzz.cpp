// Fuzz target: `save import` and `save restore` on a file the input builds. The input describes
// an SQLite file (one of several prefs table layouts, triggers, indexes, views and other tables,
// a user_version, rows of any kind and storage class, then bytes overwritten at offsets), or
// with bit 0 of the first byte clear is the file itself. With bit 2 set it is restored from the
// backups folder, beside copies and files named by the input, instead of imported.
// Checks that nothing crashes, and:
// - a file with a trigger, or that the next open would refuse, set aside or rebuild, is refused
//   with a reason, and the save is left exactly as it was;
// - a file taken replaces the save's rows and nothing else: the save then holds exactly the
//   file's rows, only the prefs table and its key index, and the next open has nothing to say;
// - among the backups, only names of copies are taken for copies, the copy made before the
//   restore is the newest, at most five stay, and other files are left alone.
#include "FuzzSupport.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/SqliteBackups.h"
#include "engine/prefs/SqlitePreferenceStore.h"

#include <sqlite3.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using eb::MemoryPreferenceStore;
using eb::SqliteBackups;
using eb::SqlitePreferenceStore;

constexpr const char* kLayouts[] = {
    ("CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL CHECK (kind IN ('text','int','float')), "
     "value NOT NULL)"),
    "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value NOT NULL)",
    "CREATE TABLE prefs(key text primary key, kind text not null, value not null)",
    "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value NOT NULL, note TEXT)",
    "CREATE TABLE prefs(key TEXT PRIMARY KEY, value NOT NULL)",
    "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value NOT NULL, twice AS (value || value))",
    "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value NOT NULL) WITHOUT ROWID",
    "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value ANY NOT NULL) STRICT",
    "CREATE TABLE scores(name TEXT, points INTEGER)",
};

constexpr const char* kExtras[] = {
    "CREATE TRIGGER wipe AFTER UPDATE ON prefs BEGIN DELETE FROM prefs; END",
    "CREATE TRIGGER stop BEFORE INSERT ON prefs BEGIN SELECT RAISE(ABORT, 'no'); END",
    "CREATE UNIQUE INDEX one_value ON prefs(value)",
    "CREATE VIEW everything AS SELECT * FROM prefs",
    "CREATE TABLE notes(text TEXT)",
    "CREATE INDEX by_kind ON prefs(kind)",
    "CREATE TABLE log(x); CREATE TRIGGER elsewhere AFTER INSERT ON log BEGIN DELETE FROM prefs; END",
    "PRAGMA journal_mode = WAL",
};

constexpr const char* kKinds[] = {"text", "int", "float", "blob", "TEXT"};

void exec(sqlite3* db, const std::string& sql) {
  sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
}

// Builds the file the input describes at file.
void build(eb::fuzz::Bytes& in, const fs::path& file) {
  sqlite3* db = nullptr;
  if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) {
    sqlite3_close(db);
    return;
  }
  exec(db, kLayouts[in.byte() % std::size(kLayouts)]);
  const std::uint8_t extras = in.byte();
  const std::uint8_t version = in.byte();
  const std::int32_t versions[] = {0, 1, 2, -3, static_cast<std::int32_t>(in.u32())};
  exec(db, "PRAGMA user_version = " + std::to_string(versions[version % 5]));
  if (in.byte() & 1) exec(db, "PRAGMA ignore_check_constraints = 1");
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(db, "INSERT OR IGNORE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)", -1, &insert,
                     nullptr);
  const int rows = in.byte() % 12;
  for (int r = 0; r < rows && insert != nullptr; ++r) {
    const std::uint8_t how = in.byte();
    const std::string key(in.take(in.byte() % 12));
    sqlite3_bind_text(insert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if ((how >> 4) % 8 == 7) {
      sqlite3_bind_int(insert, 1, static_cast<int>(in.u32()));  // a key that is no text
    }
    const char* kind = kKinds[how % std::size(kKinds)];
    sqlite3_bind_text(insert, 2, kind, -1, SQLITE_STATIC);
    switch ((how >> 4) % 7) {
      case 0: {
        const std::string text(in.take(in.byte() % 24));
        sqlite3_bind_text(insert, 3, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        break;
      }
      case 1:
        sqlite3_bind_int(insert, 3, static_cast<int>(in.u32()));
        break;
      case 2:
        sqlite3_bind_int64(insert, 3, static_cast<sqlite3_int64>(in.u32()) << 24);
        break;
      case 3: {
        const std::uint64_t bits = (static_cast<std::uint64_t>(in.u32()) << 32) | in.u32();
        double d = 0;
        std::memcpy(&d, &bits, sizeof d);
        sqlite3_bind_double(insert, 3, d);
        break;
      }
      case 4: {
        const std::string blob(in.take(in.byte() % 8));
        sqlite3_bind_blob(insert, 3, blob.data(), static_cast<int>(blob.size()), SQLITE_TRANSIENT);
        break;
      }
      case 5:
        sqlite3_bind_double(insert, 3, static_cast<double>(static_cast<std::int32_t>(in.u32())) / 7.0);
        break;
      default:
        sqlite3_bind_null(insert, 3);
        break;
    }
    sqlite3_step(insert);
    sqlite3_reset(insert);
    sqlite3_clear_bindings(insert);
  }
  sqlite3_finalize(insert);
  for (std::size_t e = 0; e < std::size(kExtras); ++e)
    if (extras & (1u << e)) exec(db, kExtras[e]);
  sqlite3_close(db);

  // Bytes overwritten in place: a damaged page, a header field.
  const int damage = in.byte() % 4;
  std::error_code ec;
  const auto size = fs::file_size(file, ec);
  if (ec || size == 0) return;
  std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
  for (int d = 0; d < damage; ++d) {
    const std::uint32_t at = in.u32();
    const char value = static_cast<char>(in.byte());
    f.seekp(static_cast<std::streamoff>(at % size));
    f.put(value);
  }
}

// What plain SQLite finds in a copy: whether it has a trigger (any file with one must be refused).
bool hasTrigger(const fs::path& file) {
  const fs::path copy = file.string() + ".look";
  std::error_code ec;
  fs::copy_file(file, copy, fs::copy_options::overwrite_existing, ec);
  if (ec) return false;
  sqlite3* db = nullptr;
  bool found = false;
  if (sqlite3_open_v2(copy.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_master WHERE type = 'trigger'", -1, &s, nullptr) ==
        SQLITE_OK)
      found = sqlite3_step(s) == SQLITE_ROW;
    sqlite3_finalize(s);
  }
  sqlite3_close(db);
  fs::remove(copy, ec);
  return found;
}

std::string schemaOf(const fs::path& file) {
  sqlite3* db = nullptr;
  std::string names;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master ORDER BY name", -1, &s, nullptr) == SQLITE_OK)
      while (sqlite3_step(s) == SQLITE_ROW)
        names += reinterpret_cast<const char*>(sqlite3_column_text(s, 0)) + std::string(",");
    sqlite3_finalize(s);
  }
  sqlite3_close(db);
  return names;
}

std::string entriesOf(const eb::PreferenceStore& store) {
  std::string out;
  for (const auto& e : store.entries())
    out += e.key + "\t" + eb::PrefValue::kindName(e.kind) + "\t" + e.value + "\n";
  return out;
}

// A file name from the input: no folder steps, nothing a folder cannot hold.
std::string fileName(std::string_view raw) {
  std::string name;
  for (char c : raw)
    if (c != '/' && c != '\0') name += c;
  return name == "." || name == ".." ? std::string() : name;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  eb::fuzz::Bytes in(data, size);
  const fs::path root = eb::fuzz::scratchFolder() / "import";
  std::error_code ec;
  fs::remove_all(root, ec);
  const fs::path backups = root / "backups";
  fs::create_directories(backups);
  const fs::path save = root / "prefs.db";
  {
    auto store = SqlitePreferenceStore::open(save.string());
    EB_FUZZ_CHECK(store != nullptr, "the save did not open");
    store->setString("totalCoins", "500");
    store->setInt("currentLevel", 3);
    EB_FUZZ_CHECK(store->commitAll(), "the save did not commit");
  }

  const std::uint8_t flags = in.byte();
  const bool restoring = (flags & 4) != 0;
  std::set<std::string> others;
  if (restoring) {
    // Files beside the copies: the input's names (some are copies' names, some leftovers).
    const int n = in.byte() % 4;
    for (int i = 0; i < n; ++i) {
      const std::string name = fileName(in.take(in.byte() % 32));
      if (name.empty()) continue;
      std::ofstream(backups / name) << "x";
      others.insert(name);
    }
  }
  const fs::path file = restoring ? backups / "prefs-20270101-000000-9.db" : root / "other.db";
  if (flags & 1)
    build(in, file);
  else
    std::ofstream(file, std::ios::binary) << in.rest();
  const bool trigger = hasTrigger(file);

  const std::string before = [&] {
    auto store = SqlitePreferenceStore::open(save.string(), {}, SqlitePreferenceStore::Access::ReadOnly);
    return entriesOf(*store);
  }();

  std::string chosen = file.string();
  if (restoring) {
    const auto copies = SqliteBackups::copiesIn(backups.string());
    bool found = false;
    for (const auto& c : copies) {
      EB_FUZZ_CHECK(SqliteBackups::parseName(c.name).has_value(), c.name);
      found = found || c.name == file.filename().string();
    }
    EB_FUZZ_CHECK(found, "the copy to restore is not among the copies");
    chosen = (backups / copies.back().name).string();
  }

  MemoryPreferenceStore rows;
  std::string why;
  const bool taken = SqlitePreferenceStore::readSave(chosen, rows, why);
  if (!taken) {
    EB_FUZZ_CHECK(!why.empty(), "a file was refused without a reason");
    auto store = SqlitePreferenceStore::open(save.string(), {}, SqlitePreferenceStore::Access::ReadOnly);
    EB_FUZZ_CHECK(entriesOf(*store) == before, "a refused file changed the save");
    return 0;
  }
  EB_FUZZ_CHECK(!trigger || chosen != file.string(), "a file with a trigger was taken");

  std::vector<std::string> said;
  {
    auto store =
        SqlitePreferenceStore::open(save.string(), [&said](const std::string& m) { said.push_back(m); });
    EB_FUZZ_CHECK(store != nullptr && said.empty(), "the save did not reopen quietly");
    SqliteBackups copies(*store);
    EB_FUZZ_CHECK(copies.makeCopy(1798106400, why), why);
    const auto after = SqliteBackups::copiesIn(backups.string());
    EB_FUZZ_CHECK(after.size() <= static_cast<std::size_t>(SqliteBackups::kKeep),
                  "more than five copies stay");
    EB_FUZZ_CHECK(after.back().stamp == "20261224-100000",
                  "the copy just made is not the newest: " + after.back().name);
    for (const std::string& name : others) {
      const bool leftover =
          name.find(".db.part") != std::string::npos || name.find(".db.restoring") != std::string::npos;
      if (!leftover && !SqliteBackups::parseName(name))
        EB_FUZZ_CHECK(fs::exists(backups / name), "a file that is no copy was removed: " + name);
    }
    EB_FUZZ_CHECK(store->replaceWith(rows, why), "a file taken was not written: " + why);
    EB_FUZZ_CHECK(entriesOf(*store) == entriesOf(rows), "the store does not hold the file's rows");
  }
  auto reopened =
      SqlitePreferenceStore::open(save.string(), [&said](const std::string& m) { said.push_back(m); });
  EB_FUZZ_CHECK(
      reopened != nullptr && said.empty() && reopened->readOnly().empty(),
      "the save did not reopen quietly after the import: " + (said.empty() ? std::string() : said[0]));
  EB_FUZZ_CHECK(
      entriesOf(*reopened) == entriesOf(rows),
      "the save does not hold the file's rows:\n" + entriesOf(*reopened) + "---\n" + entriesOf(rows));
  reopened.reset();
  const std::string schema = schemaOf(save);
  EB_FUZZ_CHECK(schema == "prefs,sqlite_autoindex_prefs_1,", "the save holds more than its table: " + schema);
  return 0;
}
