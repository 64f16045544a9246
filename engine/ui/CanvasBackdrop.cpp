/*
 * Looks up the world's backdrop, listing components only once the world reports one of this exact
 * type.
 */
#include "engine/ui/CanvasBackdrop.h"

#include "engine/scene/World.h"

namespace eb {

const CanvasBackdrop* CanvasBackdrop::of(const World& world) {
  if (!world.anyOfExactType<CanvasBackdrop>()) return nullptr;
  const auto all = world.componentsOfType<CanvasBackdrop>();
  return all.empty() ? nullptr : all.front();
}

}  // namespace eb
