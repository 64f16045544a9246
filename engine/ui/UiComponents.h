#pragma once
// Registers the UI and input components under their type names for scene files.
namespace eb {

class ComponentRegistry;

void registerUiComponents(ComponentRegistry& registry);

}  // namespace eb
