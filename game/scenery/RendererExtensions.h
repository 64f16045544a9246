#pragma once
// How much of an object's rectangle a camera puts inside the screen. The spawners of the
// traffic only send something while their lane is fully visible.
namespace eb {

class Camera;
class GameObject;

class RendererExtensions {
 public:
  // Corners of the object's canvas rectangle that land inside the screen: 0 <= x < width and
  // 0 <= y < height, so a corner on the right or top edge does not count. Without a camera the
  // canvas itself is the screen, as the default camera shows it.
  static int CountCornersVisibleFrom(const GameObject& rectTransform, const Camera* camera);
  static bool IsFullyVisibleFrom(const GameObject& rectTransform, const Camera* camera);
  static bool IsVisibleFrom(const GameObject& rectTransform, const Camera* camera);
};

}  // namespace eb
