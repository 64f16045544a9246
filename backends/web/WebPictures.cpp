/*
 * Answers picture lookups by asking the page, turning its integer success result into a bool.
 */
#include "backends/web/WebPictures.h"

#include "backends/web/WebBridge.h"

namespace eb {

int WebPictures::id(const std::string& path) {
  return eb_web_image(path.c_str());
}

bool WebPictures::size(int id, int& width, int& height) {
  return eb_web_image_size(id, &width, &height) != 0;
}

}  // namespace eb
