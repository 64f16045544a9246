/*
 * Adds the ToggleTab and Console component types to the registry it is given.
 */
#include "game/services/SoundComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/debug/Console.h"
#include "game/services/ToggleTab.h"

namespace eb {

void registerSoundAndDebugComponents(ComponentRegistry& registry) {
  registry.add<ToggleTab>();
  registry.add<Console>();
}

}  // namespace eb
