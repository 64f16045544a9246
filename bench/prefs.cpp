// A frame of the game's busiest saving: every earning tick rewrites the coin total, the level
// points and the last-earning stamp, and asks for a save. The store keeps writes in memory and
// commits once per frame; the reference is the least a SQLite save of the same frame can cost:
// one transaction upserting the three rows, with the same journal settings.
#include "common/Figures.h"
#include "engine/prefs/SqlitePreferenceStore.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kWritesPerFrame = 100;

// A temporary folder removed with everything in it.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (fs::temp_directory_path() / "eb-bench-prefs-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~TempDir() {
    std::error_code ec;
    if (!path_.empty()) fs::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  std::string file(const char* name) const { return (path_ / name).string(); }
  bool ok() const { return !path_.empty(); }

 private:
  fs::path path_;
};

struct FrameValues {
  std::string coins;
  std::string points;
  std::string stamp;
};

std::array<FrameValues, 16> makeValues() {
  std::array<FrameValues, 16> out;
  for (std::size_t i = 0; i < out.size(); ++i) {
    out[i].coins = "1234567890123456789" + std::to_string(i);
    out[i].points = std::to_string(9000000000000000000ULL + i);
    out[i].stamp = std::to_string(-8584000000000000000LL + static_cast<long long>(i));
  }
  return out;
}

// The frame's writes: the three keys of an earning, each followed by a request to save.
void writeFrame(eb::SqlitePreferenceStore& store, const std::array<FrameValues, 16>& values, std::size_t& n) {
  for (int w = 0; w < kWritesPerFrame; ++w) {
    const FrameValues& v = values[n++ % values.size()];
    store.setString("totalCoins", v.coins);
    store.setString("totalLevelProcess", v.points);
    store.setString("lastTimeEarn", v.stamp);
    store.save();
  }
}

void BM_PrefsFrame(benchmark::State& state) {
  TempDir dir;
  auto store = dir.ok() ? eb::SqlitePreferenceStore::open(dir.file("prefs.db")) : nullptr;
  if (!store) {
    state.SkipWithError("cannot open the store");
    return;
  }
  const auto values = makeValues();
  std::size_t n = 0;
  for (auto _ : state) {
    writeFrame(*store, values, n);
    if (!store->flush()) {
      state.SkipWithError("flush failed");
      return;
    }
  }
}

void BM_BareSqliteFrame(benchmark::State& state) {
  TempDir dir;
  sqlite3* db = nullptr;
  if (!dir.ok() || sqlite3_open(dir.file("bare.db").c_str(), &db) != SQLITE_OK ||
      sqlite3_exec(db,
                   "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; "
                   "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value NOT NULL)",
                   nullptr, nullptr, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    state.SkipWithError("cannot open the database");
    return;
  }
  sqlite3_stmt* begin = nullptr;
  sqlite3_stmt* upsert = nullptr;
  sqlite3_stmt* commit = nullptr;
  sqlite3_prepare_v2(db, "BEGIN IMMEDIATE", -1, &begin, nullptr);
  sqlite3_prepare_v2(db,
                     "INSERT INTO prefs(key, kind, value) VALUES(?1, 'text', ?2) "
                     "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                     -1, &upsert, nullptr);
  sqlite3_prepare_v2(db, "COMMIT", -1, &commit, nullptr);
  auto run = [](sqlite3_stmt* s) {
    int rc = sqlite3_step(s);
    sqlite3_reset(s);
    return rc == SQLITE_DONE;
  };
  auto put = [&](const char* key, const std::string& value) {
    sqlite3_bind_text(upsert, 1, key, -1, nullptr);
    sqlite3_bind_text(upsert, 2, value.data(), static_cast<int>(value.size()), nullptr);
    return run(upsert);
  };
  const auto values = makeValues();
  std::size_t n = 0;
  for (auto _ : state) {
    n += kWritesPerFrame;
    const FrameValues& v = values[(n - 1) % values.size()];
    bool ok = run(begin) && put("totalCoins", v.coins) && put("totalLevelProcess", v.points) &&
              put("lastTimeEarn", v.stamp) && run(commit);
    if (!ok) {
      state.SkipWithError(sqlite3_errmsg(db));
      break;
    }
  }
  for (sqlite3_stmt* s : {begin, upsert, commit}) sqlite3_finalize(s);
  sqlite3_close(db);
}

// The frame's 300 writes alone, with no commit: what the store adds to the commit.
void BM_PrefsWrites(benchmark::State& state) {
  TempDir dir;
  auto store = dir.ok() ? eb::SqlitePreferenceStore::open(dir.file("prefs.db")) : nullptr;
  if (!store) {
    state.SkipWithError("cannot open the store");
    return;
  }
  const auto values = makeValues();
  std::size_t n = 0;
  for (auto _ : state) {
    writeFrame(*store, values, n);
    benchmark::ClobberMemory();
  }
}

// A commit's cost swings with the machine's other work; each side counts by the median of
// repetitions run in random order among the other side's.
constexpr int kRepetitions = 7;
BENCHMARK(BM_PrefsFrame)->Repetitions(kRepetitions);
BENCHMARK(BM_PrefsWrites)->Repetitions(kRepetitions);
BENCHMARK(BM_BareSqliteFrame)->Repetitions(kRepetitions);

const bool kFiguresRegistered = [] {
  const std::string runs = "/repeats:" + std::to_string(kRepetitions);
  eb::bench::ratioFigure("prefs-frame-vs-bare-sqlite", "BM_PrefsFrame" + runs, "BM_BareSqliteFrame" + runs);
  eb::bench::ratioFigure("prefs-writes-vs-bare-sqlite", "BM_PrefsWrites" + runs, "BM_BareSqliteFrame" + runs);
  return true;
}();

}  // namespace

int main(int argc, char** argv) {
  std::string interleave = "--benchmark_enable_random_interleaving=true";
  std::vector<char*> args{argv[0], interleave.data()};
  for (int i = 1; i < argc; ++i) args.push_back(argv[i]);
  int count = static_cast<int>(args.size());
  return eb::bench::runAndReport(count, args.data());
}
