#pragma once
// Registers the settings tab toggle and the log console. SoundController and VibrationsManager
// are registered with the other game components.
namespace eb {

class ComponentRegistry;

void registerSoundAndDebugComponents(ComponentRegistry& registry);

}  // namespace eb
