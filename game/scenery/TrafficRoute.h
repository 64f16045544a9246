#pragma once
// One crossing of a lane: the copy is placed at a start point with its facing, then its local x
// slides linearly to a target. "Local x" is the coordinate the engine's tweens move
// (anchoredPosition.x), for the copy and for the marker or spawner whose x is the target.
#include "engine/serial/Fields.h"

namespace eb {

class GameObject;

class TrafficRoute {
 public:
  // parent nullptr keeps the copy's parent; otherwise it moves there keeping its world position.
  // Pictures face one way at scale x 1; -1 mirrors them.
  static void send(GameObject& copy, GameObject* parent, Vec2 startWorld, float scaleX, float targetX,
                   float seconds);
  static float localX(const GameObject& object);
};

}  // namespace eb
