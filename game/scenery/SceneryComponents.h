#pragma once
// The scenery's components: the traffic spawners, the special boat, the frame animation and
// the pixelated camera view.
namespace eb {

class ComponentRegistry;

void registerSceneryComponents(ComponentRegistry& registry);

}  // namespace eb
