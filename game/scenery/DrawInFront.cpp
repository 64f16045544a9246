/*
 * On start, moves the object found at `path` under this one, unless it is already there.
 */
#include "game/scenery/DrawInFront.h"

#include "engine/scene/World.h"

namespace eb {

void DrawInFront::onStart() {
  if (GameObject* lane = world().findPath(path); lane != nullptr && lane->parent() != &gameObject())
    lane->setParent(&gameObject(), true);
}

}  // namespace eb
