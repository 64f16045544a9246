/*
 * Makes numbered copies of the save in a "backups" folder and drops the oldest ones. makeCopy()
 * clears unfinished files, picks a number above the highest present, has the store write the copy
 * and only then removes what exceeds the limit. The folder is the only record: it is listed again
 * whenever the copies are needed, and only regular files whose names parseName() accepts count.
 * The store is held by reference and must outlive this object.
 */
#include "engine/prefs/SqliteBackups.h"

#include "engine/prefs/SqlitePreferenceStore.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace eb {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kPrefix = "prefs-";
constexpr std::string_view kSuffix = ".db";

bool allDigits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string stampOf(std::time_t when) {
  std::tm utc{};
  gmtime_r(&when, &utc);
  char buffer[32];
  std::size_t n = std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &utc);
  return std::string(buffer, n);
}

bool older(const SqliteBackups::Copy& a, const SqliteBackups::Copy& b) {
  if (a.number != b.number) return a.number < b.number;
  if (a.stamp != b.stamp) return a.stamp < b.stamp;
  return a.name < b.name;
}

}  // namespace

// At least one copy is kept, or makeCopy() would delete the one it has just written.
SqliteBackups::SqliteBackups(const SqlitePreferenceStore& store, int keep)
    : store_(store), folder_(folderFor(store.path())), keep_(std::max(1, keep)) {}

// A bare file name has an empty parent path, so "save.db" gives the relative folder "backups".
std::string SqliteBackups::folderFor(const std::string& savePath) {
  return (fs::path(savePath).parent_path() / "backups").string();
}

std::optional<SqliteBackups::Copy> SqliteBackups::parseName(const std::string& name) {
  std::string_view n = name;
  if (!n.starts_with(kPrefix) || !n.ends_with(kSuffix)) return std::nullopt;
  n.remove_prefix(kPrefix.size());
  n.remove_suffix(kSuffix.size());
  // YYYYMMDD-HHMMSS, then -N or nothing
  if (n.size() < 15 || !allDigits(n.substr(0, 8)) || n[8] != '-' || !allDigits(n.substr(9, 6)))
    return std::nullopt;
  Copy copy{name, std::string(n.substr(0, 15)), 0};
  std::string_view rest = n.substr(15);
  if (rest.empty()) return copy;
  rest.remove_prefix(1);
  // allDigits() refuses an empty rest, so front() is reached only when there is a digit. Eighteen
  // digits fit in 64 bits, so stoull cannot overflow, and refusing a leading zero keeps 0 for
  // unnumbered names.
  if (n[15] != '-' || !allDigits(rest) || rest.size() > 18 || rest.front() == '0') return std::nullopt;
  copy.number = std::stoull(std::string(rest));
  return copy;
}

// Needs the 15-character stamp that parseName() gives, since the fields are cut at fixed
// positions.
std::string SqliteBackups::shownTime(const Copy& c) {
  const std::string& s = c.stamp;
  return s.substr(0, 4) + "-" + s.substr(4, 2) + "-" + s.substr(6, 2) + " " + s.substr(9, 2) + ":" +
         s.substr(11, 2) + ":" + s.substr(13, 2) + " UTC";
}

void SqliteBackups::clearLeftovers() const {
  std::error_code ec;
  std::vector<fs::path> stale;
  for (const auto& entry : fs::directory_iterator(folder_, ec)) {
    const std::string name = entry.path().filename().string();
    if (!name.starts_with(kPrefix)) continue;
    for (const char* mark : {".db.part", ".db.restoring"}) {
      const auto at = name.find(mark);
      // The mark itself, or it followed by a journal's suffix ("-journal", "-wal", "-shm").
      if (at != std::string::npos && (at + std::string_view(mark).size() == name.size() ||
                                      name[at + std::string_view(mark).size()] == '-'))
        stale.push_back(entry.path());
    }
  }
  // Removed after the walk, because it is unspecified whether a directory iterator notices changes
  // made during it.
  for (const fs::path& p : stale) fs::remove(p, ec);
}

bool SqliteBackups::makeCopy(std::time_t when, std::string& why) {
  std::error_code ec;
  fs::create_directories(folder_, ec);
  if (ec) {
    why = "cannot make the folder " + folder_ + ": " + ec.message();
    return false;
  }
  // Only the save's lock holder makes copies, so what a copy in progress would leave is stale.
  clearLeftovers();
  std::vector<Copy> before = copiesIn(folder_);
  // The sort puts the highest number last; a folder with only unnumbered copies has 0 there, so
  // its next copy is 1.
  const std::uint64_t number = before.empty() ? 1 : before.back().number + 1;
  const std::string name =
      std::string(kPrefix) + stampOf(when) + "-" + std::to_string(number) + std::string(kSuffix);
  if (!store_.copyTo((fs::path(folder_) / name).string(), why)) return false;
  std::vector<Copy> now = copiesIn(folder_);
  // With 7 copies and keep_ at 5, i takes 0 and 1, the two oldest. Adding keep_ to i, not
  // subtracting it from the unsigned size, avoids wrapping round when there are fewer copies than
  // that.
  for (std::size_t i = 0; i + keep_ < now.size(); ++i) {
    for (const char* extra : {"", "-wal", "-shm"}) fs::remove(fs::path(folder_) / (now[i].name + extra), ec);
  }
  return true;
}

std::vector<SqliteBackups::Copy> SqliteBackups::copiesIn(const std::string& folder) {
  std::vector<Copy> found;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    if (!entry.is_regular_file(ec)) continue;
    if (auto copy = parseName(entry.path().filename().string())) found.push_back(std::move(*copy));
  }
  std::sort(found.begin(), found.end(), older);
  return found;
}

std::vector<std::string> SqliteBackups::copies() const {
  std::vector<std::string> names;
  for (Copy& c : copiesIn(folder_)) names.push_back(std::move(c.name));
  return names;
}

}  // namespace eb
