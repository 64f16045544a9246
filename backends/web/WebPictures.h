#pragma once
// Pictures decoded by the browser from the files of the assets folder, as the draw list's
// PictureSource: a handle is the page's picture id. Paths outside the assets folder are
// missing; the page draws no render textures.
#include "engine/render/PictureSource.h"

#include <string>
#include <unordered_map>

namespace eb {

class WebPictures final : public PictureSource {
 public:
  State picture(const std::string& path, bool greyed, std::uintptr_t& handle, int& width,
                int& height) override;
  Layer renderTexture(int id, int excluded, std::uintptr_t& handle) override;

 private:
  struct Known {
    int id = -1;  // -1: missing
    int width = 0;
    int height = 0;  // 0 while the page decodes it
  };
  std::unordered_map<std::string, Known> known_;
};

}  // namespace eb
