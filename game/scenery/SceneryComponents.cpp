/*
 * Registers the scenery component types with the registry passed in. A further type needs its own
 * include and add call here to join them.
 */
#include "game/scenery/SceneryComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/scenery/Cars.h"
#include "game/scenery/Clouds.h"
#include "game/scenery/Customer.h"
#include "game/scenery/GifImage.h"
#include "game/scenery/Pixelation.h"
#include "game/scenery/SpecialBoat.h"

namespace eb {

void registerSceneryComponents(ComponentRegistry& r) {
  r.add<Cars>();
  r.add<Customer>();
  r.add<Clouds>();
  r.add<SpecialBoat>();
  r.add<GifImage>();
  r.add<Pixelation>();
}

}  // namespace eb
