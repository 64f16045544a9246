#pragma once
// Rotating copies of the save in a folder beside it ("<save folder>/backups"), each a whole
// SQLite database made with SQLite's online backup API, so a copy is consistent even while the
// game writes. It holds what was last committed.
//
// A copy is named "prefs-YYYYMMDD-HHMMSS-N.db": the stamp (UTC) says when it was made by the
// device clock, N counts the copies made in this folder. The order is N's, never the stamp's,
// because the clock can be set back: the copy just made is always the newest. Copies named
// "prefs-YYYYMMDD-HHMMSS.db" (made before N was kept) are older than any numbered one and
// ordered by their stamps. At most keep() copies stay: a new one drops the oldest. Other names
// in the folder are not copies and are left alone, except what a copy killed half-way leaves
// (a "*.db.part" with its journal, a "*.db.restoring"), which the next copy clears.
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

namespace eb {

class SqlitePreferenceStore;

class SqliteBackups {
 public:
  static constexpr int kKeep = 5;

  struct Copy {
    std::string name;
    std::string stamp;         // "YYYYMMDD-HHMMSS"
    std::uint64_t number = 0;  // 0 for a copy made before copies were numbered
  };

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
  // The copies in folder, oldest first; reads the folder only.
  static std::vector<Copy> copiesIn(const std::string& folder);
  // The copy a file name names, or nullopt when the name is not a copy's.
  static std::optional<Copy> parseName(const std::string& name);
  // "YYYY-MM-DD HH:MM:SS UTC" from a copy's stamp.
  static std::string shownTime(const Copy& copy);

 private:
  void clearLeftovers() const;

  const SqlitePreferenceStore& store_;
  std::string folder_;
  int keep_;
};

}  // namespace eb
