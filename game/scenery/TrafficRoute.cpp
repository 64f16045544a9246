/*
 * Puts a copy at its start with its facing and launches the x tween; localX reads the coordinate
 * used as target.
 */
#include "game/scenery/TrafficRoute.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/TweenRunner.h"

namespace eb {

void TrafficRoute::send(GameObject& copy, GameObject* parent, Vec2 startWorld, float scaleX, float targetX,
                        float seconds) {
  if (parent != nullptr) copy.setParent(parent, true);
  // Set before moveX, so the slide begins at the start point.
  copy.setWorldPosition(startWorld);
  copy.rect().localScale = {scaleX, 1.0f};
  copy.world().tweens().moveX(copy, targetX, seconds);
}

float TrafficRoute::localX(const GameObject& object) {
  return object.rect().anchoredPosition.x;
}

}  // namespace eb
