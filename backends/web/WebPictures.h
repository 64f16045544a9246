#pragma once
// Pictures decoded by the browser from the files of the assets folder, as the draw list's
// PictureSource: a handle is the page's picture id. Paths outside the assets folder are
// missing; the page draws no render textures.
#include "engine/render/PictureSource.h"

#include <functional>
#include <map>
#include <string>

namespace eb {

class WebPictures final : public PictureSource {
 public:
  State picture(const std::string& path, bool greyed, std::uintptr_t& handle, int& width,
                int& height) override;
  Layer renderTexture(int id, int excluded, std::uintptr_t& handle) override;

 private:
  std::map<std::string, int, std::less<>> ids_;
};

}  // namespace eb
