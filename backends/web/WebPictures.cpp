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
  auto it = known_.find(path);
  if (it == known_.end())
    it = known_.emplace(path, Known{insideAssets(path) ? eb_web_image(path.c_str()) : -1, 0, 0}).first;
  Known& k = it->second;
  if (k.id < 0) return State::Missing;
  // A decoded picture keeps its size: the page is asked until then only.
  if (k.height == 0 && eb_web_image_size(k.id, &k.width, &k.height) == 0) return State::Pending;
  width = k.width;
  height = k.height;
  handle = static_cast<std::uintptr_t>(k.id);
  return State::Ready;
}

bool WebPictures::opaque(std::uintptr_t handle) {
  if (auto it = opaque_.find(handle); it != opaque_.end()) return it->second;
  const int answer = eb_web_image_opaque(static_cast<int>(handle));
  if (answer >= 0) opaque_.emplace(handle, answer == 1);
  return answer == 1;
}

PictureSource::Layer WebPictures::renderTexture(int id, int excluded, std::uintptr_t& handle) {
  (void)id;
  (void)excluded;
  (void)handle;
  return Layer::Skipped;  // a raw image showing one is left out
}

}  // namespace eb
