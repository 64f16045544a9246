#pragma once
// Registers every game component under its type name for the scene loader.
namespace eb {

class ComponentRegistry;

void registerGameComponents(ComponentRegistry& registry);

}  // namespace eb
