/*
 * Writes dated copies of a save into a "backups" folder beside it and prunes the oldest.
 * `makeCopy` names the file by its UTC time, has the store write it, then uses `copies` to see
 * what is there.
 */
#include "engine/prefs/SqliteBackups.h"

#include "engine/prefs/SqlitePreferenceStore.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace eb {

namespace fs = std::filesystem;

namespace {

constexpr const char* kPrefix = "prefs-";
constexpr const char* kSuffix = ".db";

bool isCopyName(const std::string& name) {
  // Prefix and suffix take 9 characters, so something must stand between them.
  return name.size() > 9 && name.rfind(kPrefix, 0) == 0 && name.ends_with(kSuffix);
}

std::string stampOf(std::time_t when) {
  std::tm utc{};
  gmtime_r(&when, &utc);
  // Fixed-width fields, largest unit first, make name order match time order; time 0 gives
  // "19700101-000000".
  char buffer[32];
  std::size_t n = std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &utc);
  return std::string(buffer, n);
}

}  // namespace

SqliteBackups::SqliteBackups(const SqlitePreferenceStore& store, int keep)
    : store_(store), folder_(folderFor(store.path())), keep_(std::max(1, keep)) {}

std::string SqliteBackups::folderFor(const std::string& savePath) {
  return (fs::path(savePath).parent_path() / "backups").string();
}

bool SqliteBackups::makeCopy(std::time_t when, std::string& why) {
  std::error_code ec;
  fs::create_directories(folder_, ec);
  if (ec) {
    why = "cannot make the folder " + folder_ + ": " + ec.message();
    return false;
  }
  const std::string file = (fs::path(folder_) / (kPrefix + stampOf(when) + kSuffix)).string();
  if (!store_.copyTo(file, why)) return false;
  std::vector<std::string> names = copies();
  // Names come oldest first: with 5 copies and `keep_` 3, indexes 0 and 1 go.
  for (std::size_t i = 0; i + keep_ < names.size(); ++i) {
    // SQLite's side files go with their database, and a failed removal does not fail the copy.
    for (const char* extra : {"", "-wal", "-shm"}) fs::remove(fs::path(folder_) / (names[i] + extra), ec);
  }
  return true;
}

std::vector<std::string> SqliteBackups::copies() const {
  std::vector<std::string> names;
  std::error_code ec;
  // A folder that cannot be opened yields an empty list.
  for (const auto& entry : fs::directory_iterator(folder_, ec)) {
    const std::string name = entry.path().filename().string();
    if (entry.is_regular_file(ec) && isCopyName(name)) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace eb
