#pragma once
// Rotating copies of the save in a folder beside it ("<save folder>/backups"), each a whole
// SQLite database named "prefs-YYYYMMDD-HHMMSS.db" (UTC) and made with SQLite's online backup
// API, so a copy is consistent even while the game writes. It holds what was last committed.
// At most keep() copies stay: a new one drops the oldest. Names sort by time; a second copy in
// the same second replaces the first.
#include <ctime>
#include <string>
#include <vector>

namespace eb {

class SqlitePreferenceStore;

class SqliteBackups {
 public:
  static constexpr int kKeep = 5;

  explicit SqliteBackups(const SqlitePreferenceStore& store, int keep = kKeep);

  // The folder the copies go to.
  static std::string folderFor(const std::string& savePath);
  const std::string& folder() const { return folder_; }
  int keep() const { return keep_; }

  // Copies the save now (the stamp is taken from when), then drops the oldest copies beyond
  // keep(). False, with the reason in why, when the copy could not be written; the older
  // copies are then left as they were.
  bool makeCopy(std::time_t when, std::string& why);

  // The copies' file names, oldest first.
  std::vector<std::string> copies() const;

 private:
  const SqlitePreferenceStore& store_;
  std::string folder_;
  int keep_;
};

}  // namespace eb
