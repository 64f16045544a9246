#pragma once
// Small scenes for widget and input tests: objects placed by their canvas rectangle.
#include "engine/platform/Services.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

#include <string>

namespace eb::test {

// Places o so that its rectangle is r inside its parent (bottom-left anchored and pivoted).
inline GameObject& place(GameObject& o, Rect r) {
  RectTransform& t = o.rect();
  t.anchorMin = {0.0f, 0.0f};
  t.anchorMax = {0.0f, 0.0f};
  t.pivot = {0.0f, 0.0f};
  t.anchoredPosition = {r.x, r.y};
  t.sizeDelta = {r.w, r.h};
  return o;
}

struct UiScene {
  Services services;
  World world{services};

  GameObject& box(const std::string& name, Rect r, GameObject* parent = nullptr) {
    return place(world.createObject(name, parent), r);
  }
  void frame(float dt = 1.0f / 60.0f) { world.step(dt); }
};

}  // namespace eb::test
