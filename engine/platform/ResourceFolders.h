#pragma once
// Resource folders: every picture stored under a folder of the assets root, as Sprite values.
// Virtual so that tests can serve pictures without files.
#include "engine/serial/Fields.h"

#include <filesystem>
#include <string_view>
#include <vector>

namespace eb {

class ResourceFolders {
 public:
  explicit ResourceFolders(std::filesystem::path assetsRoot);
  virtual ~ResourceFolders() = default;

  // The .png files below folder (relative to the assets root, subfolders included), sorted by
  // their path, as paths relative to the assets root. A folder that is missing, or that would
  // leave the assets root ("../x", an absolute path), gives an empty list.
  virtual std::vector<Sprite> loadAll(std::string_view folder) const;

  const std::filesystem::path& root() const { return root_; }

 private:
  std::filesystem::path root_;
};

}  // namespace eb
