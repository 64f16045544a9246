#pragma once
// Resource folders read from the assets folder on disk: the .png files below a folder, as paths
// relative to the assets root.
#include "engine/platform/ResourceFolders.h"

#include <filesystem>

namespace eb {

class AssetFolders : public ResourceFolders {
 public:
  explicit AssetFolders(std::filesystem::path assetsRoot);

  std::vector<Sprite> loadAll(std::string_view folder) const override;

  const std::filesystem::path& root() const { return root_; }

 private:
  std::filesystem::path root_;
};

}  // namespace eb
