#pragma once
// Where the draw list finds a backend's pictures: a handle the backend replays (a texture, an
// id of the page's), and the picture's size for the image's layout.
#include <cstdint>
#include <string>

namespace eb {

class PictureSource {
 public:
  enum class State : std::uint8_t {
    Ready,
    Missing,  // drawn as a magenta placeholder, so the gap is noticed
    Pending,  // still being decoded: left out of this frame
  };
  enum class Layer : std::uint8_t {
    Ready,
    Skipped,      // nothing is drawn for it (released, or being drawn into)
    Unsupported,  // the backend has none: the raw image shows its picture instead
  };
  virtual ~PictureSource() = default;
  // The picture at path (relative to the assets folder), greyed when asked.
  virtual State picture(const std::string& path, bool greyed, std::uintptr_t& handle, int& width,
                        int& height) = 0;
  // A render texture; excluded is the one being drawn into (0: none).
  virtual Layer renderTexture(int id, int excluded, std::uintptr_t& handle) {
    (void)id;
    (void)excluded;
    (void)handle;
    return Layer::Unsupported;
  }
};

}  // namespace eb
