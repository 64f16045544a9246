#pragma once
// The one list of the game's components: every type a scene or prefab file may name, registered
// under its type name for the scene loader. A new component is added here, in its folder's group.
namespace eb {

class ComponentRegistry;

void registerGameComponents(ComponentRegistry& registry);

}  // namespace eb
