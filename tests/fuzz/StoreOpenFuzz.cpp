// Fuzz target: opening the save file. The input's bytes are written as prefs.db, and optionally
// a prefs.db-wal beside it (first byte: bit 0 a -wal follows, its database part as long as the
// next two bytes say; bit 1 no database file, only the -wal), then the preference store opens
// them, first for reading only, then as the game does.
// Checks that nothing crashes, and:
// - reading only changes neither file and sets nothing aside (SQLite may add an empty -wal);
// - an open that says nothing (no report, not read-only) holds exactly the rows that SQLite
//   itself reads from a copy of the files, each of a kind the store knows: nothing was dropped
//   silently; a refused open says why;
// - a store opened for writing leaves a sound file: a value written, committed and read back by
//   a second open is there, with everything else, and the second open has nothing to report.
#include "FuzzSupport.h"
#include "engine/prefs/PrefValue.h"
#include "engine/prefs/SqlitePreferenceStore.h"

#include <sqlite3.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <optional>

namespace {

namespace fs = std::filesystem;
using eb::PrefValue;
using eb::SqlitePreferenceStore;
using Kind = eb::PreferenceStore::Kind;

void writeFile(const fs::path& file, std::string_view bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::optional<std::string> readFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// What SQLite itself reads from the files: whether they are a database, whether it has tables,
// and the rows of its prefs table as the store would keep them, with how many it could not keep.
struct Rows {
  bool database = false;
  bool anyTable = false;
  bool prefs = false;  // the prefs table was read to its end
  std::map<std::string, PrefValue> values;
  std::size_t unusable = 0;
};

std::optional<PrefValue> usable(sqlite3_stmt* s, const std::string& kindName) {
  const auto kind = PrefValue::kindFromName(kindName);
  const int type = sqlite3_column_type(s, 2);
  if (sqlite3_column_type(s, 0) != SQLITE_TEXT || !kind) return std::nullopt;
  if (*kind == Kind::Text && type == SQLITE_TEXT) {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s, 2));
    return PrefValue::ofText(std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(s, 2))));
  }
  if (*kind == Kind::Int && type == SQLITE_INTEGER) {
    const sqlite3_int64 i = sqlite3_column_int64(s, 2);
    if (i >= std::numeric_limits<std::int32_t>::min() && i <= std::numeric_limits<std::int32_t>::max())
      return PrefValue::ofInt(static_cast<std::int32_t>(i));
  }
  if (*kind == Kind::Float && (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) {
    const double d = sqlite3_column_double(s, 2);
    if (!std::isnan(d) && (std::isinf(d) || std::fabs(d) <= std::numeric_limits<float>::max()))
      return PrefValue::ofFloat(static_cast<float>(d));
  }
  return std::nullopt;
}

Rows sqliteRows(const fs::path& file) {
  Rows rows;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_master", -1, &s, nullptr) == SQLITE_OK &&
        sqlite3_step(s) == SQLITE_ROW) {
      rows.database = true;
      rows.anyTable = sqlite3_column_int(s, 0) > 0;
    }
    sqlite3_finalize(s);
    s = nullptr;
    if (rows.database &&
        sqlite3_prepare_v2(db, "SELECT key, kind, value FROM prefs", -1, &s, nullptr) == SQLITE_OK) {
      int rc = SQLITE_OK;
      while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        const auto* kind = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
        const auto v = usable(s, kind == nullptr ? "" : kind);
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        // Of no kind the store knows, or a second row of one key.
        if (!v ||
            !rows.values.emplace(std::string(key, static_cast<std::size_t>(sqlite3_column_bytes(s, 0))), *v)
                 .second)
          ++rows.unusable;
      }
      rows.prefs = rc == SQLITE_DONE;
    }
    sqlite3_finalize(s);
  }
  sqlite3_close_v2(db);
  return rows;
}

bool sameValue(const eb::PreferenceStore& store, const std::string& key, const PrefValue& v) {
  if (store.kindOf(key) != v.kind) return false;
  switch (v.kind) {
    case Kind::Text:
      return store.getString(key, "") == v.text;
    case Kind::Int:
      return store.getInt(key, 0) == v.integer;
    case Kind::Float: {
      const float got = store.getFloat(key, 0.0f);
      return std::memcmp(&got, &v.real, sizeof got) == 0 || got == v.real;
    }
  }
  return false;
}

std::string listed(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out += "  " + l + "\n";
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  eb::fuzz::Bytes in(data, size);
  const std::uint8_t flags = in.byte();
  const bool hasWal = (flags & 1) != 0;
  const bool hasDb = (flags & 2) == 0;
  std::string_view dbBytes;
  std::string_view walBytes;
  if (hasWal) {
    const std::size_t dbLength = in.byte() | (static_cast<std::size_t>(in.byte()) << 8);
    dbBytes = in.take(dbLength);
    walBytes = in.rest();
  } else {
    dbBytes = in.rest();
  }

  const fs::path folder = eb::fuzz::scratchFolder() / "store";
  const fs::path copy = eb::fuzz::scratchFolder() / "copy";
  for (const fs::path& f : {folder, copy}) {
    fs::remove_all(f);
    fs::create_directories(f);
  }
  for (const fs::path& f : {folder, copy}) {
    if (hasDb) writeFile(f / "prefs.db", dbBytes);
    if (hasWal) writeFile(f / "prefs.db-wal", walBytes);
  }
  const std::string path = (folder / "prefs.db").string();
  const Rows sqlite = hasDb ? sqliteRows(copy / "prefs.db") : Rows{};

  std::vector<std::string> reports;
  const auto reporter = [&reports](const std::string& line) { reports.push_back(line); };
  {
    auto reader = SqlitePreferenceStore::open(path, reporter, SqlitePreferenceStore::Access::ReadOnly);
    EB_FUZZ_CHECK(reader != nullptr || !reports.empty(), "a read-only open refused without a word");
  }
  EB_FUZZ_CHECK(readFile(path) == (hasDb ? std::optional<std::string>(dbBytes) : std::nullopt),
                "reading only changed the database file");
  // SQLite may leave an empty -wal beside a WAL-mode file it read.
  const std::optional<std::string> walAfter = readFile(path + "-wal");
  EB_FUZZ_CHECK(hasWal ? walAfter == walBytes : (!walAfter || walAfter->empty()),
                "reading only changed the -wal");
  for (const auto& entry : fs::directory_iterator(folder))
    EB_FUZZ_CHECK(entry.path().filename().string().find(".corrupt-") == std::string::npos,
                  "reading only set a file aside");

  reports.clear();
  auto store = SqlitePreferenceStore::open(path, reporter);
  if (store == nullptr) {
    EB_FUZZ_CHECK(!reports.empty(), "the open refused without a word");
    return 0;
  }
  if (!store->movedAside().empty()) {
    EB_FUZZ_CHECK(!reports.empty(), "a file set aside without a word");
    EB_FUZZ_CHECK(fs::exists(store->movedAside()) || fs::exists(store->movedAside() + "-wal"),
                  "the file set aside is gone: " + store->movedAside());
  }
  const bool quiet = reports.empty() && store->readOnly().empty();
  if (quiet && hasDb) {
    // Said nothing: then SQLite reads the same rows, all of them usable, or the file is empty.
    EB_FUZZ_CHECK(sqlite.database, "opened in silence a file that SQLite cannot read");
    if (sqlite.prefs) {
      EB_FUZZ_CHECK(sqlite.unusable == 0,
                    std::to_string(sqlite.unusable) + " unusable rows dropped in silence");
      EB_FUZZ_CHECK(store->entries().size() == sqlite.values.size(),
                    std::to_string(store->entries().size()) + " rows opened, SQLite reads " +
                        std::to_string(sqlite.values.size()));
      for (const auto& [key, value] : sqlite.values)
        EB_FUZZ_CHECK(sameValue(*store, key, value), "row \"" + key + "\" opened as another value");
    } else {
      EB_FUZZ_CHECK(!sqlite.anyTable && store->entries().empty(),
                    "opened in silence a database without its rows");
    }
  }
  if (!store->readOnly().empty()) return 0;

  // A sound file: a value written now is there at the next open, with everything else.
  const std::vector<eb::PreferenceStore::Entry> opened = store->entries();
  store->setInt("fuzz.written", 7);
  EB_FUZZ_CHECK(store->commitAll(), "the first commit after opening failed");
  store.reset();
  reports.clear();
  store = SqlitePreferenceStore::open(path, reporter);
  EB_FUZZ_CHECK(store != nullptr && reports.empty() && store->readOnly().empty(),
                "the second open did not go quietly:\n" + listed(reports));
  EB_FUZZ_CHECK(store->getInt("fuzz.written", 0) == 7, "the committed value is gone");
  for (const auto& e : opened) {
    const auto v = PrefValue::parse(e.kind, e.value);
    EB_FUZZ_CHECK(v && sameValue(*store, e.key, *v), "row \"" + e.key + "\" changed at the second open");
  }
  return 0;
}
