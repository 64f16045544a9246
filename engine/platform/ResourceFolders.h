#pragma once
// Resource folders: every picture stored under a folder of the game's content, as Sprite values.
#include "engine/serial/Fields.h"

#include <string_view>
#include <vector>

namespace eb {

class ResourceFolders {
 public:
  virtual ~ResourceFolders() = default;

  // The pictures below folder (subfolders included), sorted by their path. A folder that is
  // missing, or that would leave the content root ("../x", an absolute path), gives an empty list.
  virtual std::vector<Sprite> loadAll(std::string_view folder) const = 0;
};

}  // namespace eb
