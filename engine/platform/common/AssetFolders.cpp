/*
 * Turns a folder name from content data into a sorted list of sprites by walking the directories
 * below the assets root. The name is checked before the disk is touched, and sorting the paths
 * makes the result independent of directory order. File system calls report through error codes,
 * so a missing folder gives an empty list.
 */
#include "engine/platform/common/AssetFolders.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <system_error>

namespace eb {

namespace fs = std::filesystem;

namespace {

bool isPng(const fs::path& p) {
  std::string ext = p.extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ext == ".png";
}

// A folder name from content data: relative, and never climbing out of the root.
bool staysInside(const fs::path& folder) {
  if (folder.is_absolute() || folder.has_root_name() || folder.has_root_directory()) return false;
  // Each ".." is refused, even one that would resolve back inside, as in "a/../b".
  for (const fs::path& part : folder)
    if (part == "..") return false;
  return true;
}

}  // namespace

AssetFolders::AssetFolders(fs::path assetsRoot) : root_(std::move(assetsRoot)) {}

std::vector<Sprite> AssetFolders::loadAll(std::string_view folder) const {
  std::vector<Sprite> sprites;
  fs::path relative(folder);
  if (!staysInside(relative)) return sprites;
  std::error_code ec;
  fs::path dir = root_ / relative;
  if (!fs::is_directory(dir, ec)) return sprites;
  std::vector<std::string> paths;
  fs::recursive_directory_iterator it(dir, fs::directory_options::skip_permission_denied, ec);
  // A failed increment sets ec and ends the walk, keeping the paths found so far.
  for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    const fs::directory_entry& entry = *it;
    std::error_code fileEc;
    if (!entry.is_regular_file(fileEc) || !isPng(entry.path())) continue;
    // With root "assets", the file assets/ui/a.png becomes "ui/a.png".
    paths.push_back(entry.path().lexically_relative(root_).generic_string());
  }
  std::sort(paths.begin(), paths.end());
  sprites.reserve(paths.size());
  for (std::string& p : paths) sprites.push_back(Sprite{std::move(p)});
  return sprites;
}

}  // namespace eb
