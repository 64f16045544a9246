#include "backends/web/WebPictures.h"

#include "backends/web/WebBridge.h"

#include <algorithm>
#include <filesystem>

namespace eb {
namespace {

bool insideAssets(const std::string& path) {
  const std::filesystem::path p(path);
  if (p.empty() || p.is_absolute()) return false;
  return std::none_of(p.begin(), p.end(), [](const std::filesystem::path& part) { return part == ".."; });
}

}  // namespace

PictureSource::State WebPictures::picture(const std::string& path, bool greyed, std::uintptr_t& handle,
                                          int& width, int& height) {
  (void)greyed;  // the page greys a picture as it draws it
  auto it = ids_.find(path);
  if (it == ids_.end()) it = ids_.emplace(path, insideAssets(path) ? eb_web_image(path.c_str()) : -1).first;
  if (it->second < 0) return State::Missing;
  if (eb_web_image_size(it->second, &width, &height) == 0) return State::Pending;
  handle = static_cast<std::uintptr_t>(it->second);
  return State::Ready;
}

PictureSource::Layer WebPictures::renderTexture(int id, int excluded, std::uintptr_t& handle) {
  (void)id;
  (void)excluded;
  (void)handle;
  return Layer::Skipped;  // a raw image showing one is left out
}

}  // namespace eb
