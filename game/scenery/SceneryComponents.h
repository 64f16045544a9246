#pragma once
// The scenery's components: the traffic spawners, the special boat and the frame animation.
namespace eb {

class ComponentRegistry;

void registerSceneryComponents(ComponentRegistry& registry);

}  // namespace eb
