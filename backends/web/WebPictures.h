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
  // Whether a picture's every pixel is opaque; false while the page has not looked yet.
  bool opaque(std::uintptr_t handle);

 private:
  struct Known {
    int id = -1;  // -1: missing
    int width = 0;
    int height = 0;  // 0 while the page decodes it
  };
  std::unordered_map<std::string, Known> known_;
  std::unordered_map<std::uintptr_t, bool> opaque_;  // the page's answers, once it has one
};

}  // namespace eb
