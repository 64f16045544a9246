#pragma once
// Pictures decoded by the browser from the files of the assets folder.
#include "backends/web/CanvasRenderer.h"

namespace eb {

class WebPictures final : public PictureSource {
 public:
  int id(const std::string& path) override;
  bool size(int id, int& width, int& height) override;
};

}  // namespace eb
