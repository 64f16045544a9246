#pragma once
// Sizes and placements the layout components share, in the local units of an object's parent.
#include "engine/scene/GameObject.h"

namespace eb {

class LayoutUtility {
 public:
  // The object's own width and height, before its scale.
  static Vec2 size(const GameObject& o);
  // Sets the height (or width) keeping the pivot where it is.
  static void setHeight(GameObject& o, float height);
  static void setWidth(GameObject& o, float width);
  // The height a layout gives o: the preferred height when an enabled ContentSizeFitter fits
  // it vertically, otherwise its current height.
  static float layoutHeight(const GameObject& o);
  // The height o's children ask for: through its enabled VerticalLayoutGroup (padding,
  // children and spacing), else the tallest active child.
  static float preferredHeight(const GameObject& o);
  // Children a layout places: active and not waiting to be destroyed.
  static bool takesPart(const GameObject& child);
};

}  // namespace eb
